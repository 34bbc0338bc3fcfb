#pragma once
#include <chrono>
// A web page that lets the Alipay application take over a web shop's payment:
// a page whose address carries an Alipay order is not loaded; the order goes
// to the Alipay client, which returns on "alisdkdemo", and the page the
// payment result names is loaded after it. The member types the address in
// a panel over the screen; the last one is remembered and loaded next time.
#include "platform/Button.h"
#include "platform/ViewController.h"
#include "platform/WebView.h"

#include <QPointer>
#include <QString>

#include <string>

class QLineEdit;

class APWebViewController : public platform::ViewController, public platform::WebViewDelegate {
  Q_OBJECT
 public:
  // The preference holding the last address typed.
  static constexpr const char* kUrlKey = "alipayweburl";
  // A page still loading after this is stopped and reported failed.
  static constexpr std::chrono::seconds kLoadTimeout{30};
  // The scheme the Alipay application returns on.
  static constexpr const char* kReturnScheme = "alisdkdemo";

  APWebViewController();
  ~APWebViewController() override;

  platform::WebView* webView() const { return webView_; }
  // The dim layer and the address panel while the panel is open (else null).
  QWidget* maskView() const { return maskView_; }
  QWidget* urlInputView() const { return urlInputView_; }
  QLineEdit* urlInput() const { return urlInput_; }
  platform::Button* goButton() const { return goButton_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Loads an http(s) address on a later turn of the event loop; an empty or
  // other address loads nothing.
  void loadWithUrlStr(const QString& url);
  // Has the Alipay client pay a page's order; a result that asks for it
  // loads its "returnUrl" here.
  void payWithUrlOrder(const std::string& order);
  // Opens the address panel over the window, filled with the last address.
  void onOpenUrlInput();
  // Closes the panel and loads what it holds ("http://" added unless it
  // starts with "http"), remembering it.
  void onOpenInputedUrl();

  // Web view delegate: a page that carries an Alipay order is paid, not loaded.
  bool shouldStartLoadWithRequest(platform::WebView& webView, const QUrl& url) override;

 private:
  // APWebViewControllerLayout.cpp
  void layoutViews();
  void layoutUrlInput();
  void closeUrlInput();

  platform::WebView* webView_ = nullptr;
  QPointer<QWidget> maskView_;
  QPointer<QWidget> urlInputView_;
  QPointer<QLineEdit> urlInput_;
  QPointer<platform::Button> goButton_;
};
