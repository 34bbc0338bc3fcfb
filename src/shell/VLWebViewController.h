#pragma once
// One web page inside the application: the service's help and agreement
// pages, the page behind a banner, a system message's page. The opener sets
// the address and, where it has one, a provisional title; every page that
// finishes loading (links followed inside it too) puts its own document title
// in the bar.
//
// Addresses come from the service or from a notification, so only http and
// https pages are loaded, in the page and in its frames alike: anything else
// (a local file, a script address, another program's address) is refused.
#include "platform/WebView.h"
#include "shell/BaseViewController.h"

#include <QString>

class VLWebViewController : public BaseViewController, public platform::WebViewDelegate {
  Q_OBJECT
 public:
  VLWebViewController();
  ~VLWebViewController() override;

  QString titleString() const { return titleString_; }
  // A provisional title; optional.
  void setTitleString(const QString& title) { titleString_ = title; }
  QString webViewURLString() const { return webViewURLString_; }
  // The address to load; set before the screen is shown.
  void setWebViewURLString(const QString& url) { webViewURLString_ = url; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  platform::WebView* webView() const { return webView_; }

  // Web view delegate.
  bool shouldStartLoadWithRequest(platform::WebView& webView, const QUrl& url) override;
  void webViewDidFinishLoad(platform::WebView& webView) override;

  // Whether an address may be shown here: http or https with a host.
  static bool isLoadable(const QUrl& url);

 private:
  void showTitle();

  QString titleString_;
  QString webViewURLString_;
  platform::WebView* webView_ = nullptr;
};
