#pragma once
// The phone's web view: loads an address, tells its delegate when a page
// starts, finishes or fails to load (also pages reached by following links),
// may refuse a navigation of the page or of any frame in it before it starts,
// and evaluates scripts in the page. Pages share one in-memory browsing
// profile: nothing of them is written to disk. The browser engine comes from
// its module, loaded with the first web view (WebEngineModule); without it the
// view says so in place of the page and every load fails.
//
// A page that arrives has loaded, a server's error page (a 404 page) too; a
// load that brings nothing (no connection, a server that hangs up) fails and
// leaves the view as it was, empty before the first page. No page hands an
// address to another program: what the engine cannot show itself (mail,
// other applications' schemes) goes nowhere.
//
// The page's dialogs (alert, confirm, prompt) show as the application's
// alerts, titled with the page's host; a prompt's has a field for the
// member's answer, holding what the page offered. The page's script waits for
// the answer while the program goes on, and the view's going answers them. A
// page that opens dialog after dialog, each soon after the last was answered,
// gets three in a row and no more: the rest are answered "cancelled" unseen,
// until it goes to another page (a move within the page, or one refused, is
// no other page).
#include "platform/WeakDelegate.h"
#include "platform/WebEngine.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QLabel;
class QTimer;

namespace platform {

class WebEngineModule;
class WebView;

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  // Asked before the page or any frame in it goes to url; false refuses.
  virtual bool shouldStartLoadWithRequest(WebView& webView, const QUrl& url) { return true; }
  virtual void webViewDidStartLoad(WebView& webView) {}
  virtual void webViewDidFinishLoad(WebView& webView) {}
  virtual void didFailLoadWithError(WebView& webView, const QString& error) {}
};

class WebView : public QWidget, private WebEnginePageEvents {
  Q_OBJECT
 public:
  // The engine comes from module, the program's own when null.
  explicit WebView(QWidget* parent = nullptr, WebEngineModule* module = nullptr);
  ~WebView() override;

  void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }
  WebViewDelegate* delegate() const { return delegate_.get(); }

  // An invalid or empty address loads nothing. With a time-out, a load not
  // finished by then is stopped and fails with timedOutText().
  void loadRequest(const QUrl& url, std::chrono::milliseconds timeout = std::chrono::milliseconds::zero());
  void loadHTMLString(const QString& html, const QUrl& baseUrl = {});
  QUrl url() const;
  bool isLoading() const { return loading_; }

  // Runs script in the page; `done` gets its value as text ("" for a value
  // that is not text) later, on the main thread, unless this view is gone.
  void evaluateJavaScript(const QString& script, std::function<void(const QString&)> done);

  // False when the browser engine could not be loaded.
  bool hasEngine() const { return page_ != nullptr; }
  // What the view shows in place of a page without the engine.
  static QString unavailableText();
  static QString timedOutText();

  // The page's dialogs in a row that are shown, and how soon after the last
  // answer a dialog counts as the next in the row.
  static constexpr int kDialogsInARow = 3;
  static constexpr std::chrono::milliseconds kDialogRowGap{2000};
  // The tag of the page's dialogs among the alerts.
  static constexpr int kDialogTag = 6400;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool engineAllowsNavigation(const QUrl& url) override;
  void engineLoadStarted() override;
  void engineLoadFinished() override;
  void engineLoadFailed(const QUrl& url, int code, const QString& error) override;
  void engineDialog(const WebEngineDialog& dialog, std::function<void(bool, const QString&)> answer) override;
  void failWithoutEngine();
  void endTimeOut();

  std::unique_ptr<WebEnginePage> page_;
  QLabel* unavailable_ = nullptr;
  WeakDelegate<WebViewDelegate> delegate_;
  bool loading_ = false;
  QTimer* timeOut_ = nullptr;
  bool timedOut_ = false;
  // The address asked for last, and whether the engine has begun loading it.
  QUrl requested_;
  bool begun_ = false;
  // The document whose dialogs these are, the dialogs shown in its current
  // row, when the last was answered, and whether it has had its last one.
  quint64 dialogDocument_ = 0;
  int dialogRow_ = 0;
  std::chrono::steady_clock::time_point lastDialogAnswered_{};
  bool dialogsRefused_ = false;
  bool dialogShowing_ = false;
  // Set as the view goes: the page, going with it, answers its pending scripts
  // then, and those answers reach no one.
  bool going_ = false;
};

}  // namespace platform
