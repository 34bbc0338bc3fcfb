#pragma once
// The phone's web view over Qt WebEngine: loads an address, tells its
// delegate when a page starts, finishes or fails to load (also pages reached
// by following links), may refuse a navigation before it starts, and
// evaluates scripts in the page. Pages share one in-memory browsing profile:
// nothing of them is written to disk.
#include "platform/WeakDelegate.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QWebEngineLoadingInfo;
class QWebEngineView;

namespace platform {

class WebView;

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  // Asked before the page's main frame goes to url; false refuses.
  virtual bool shouldStartLoadWithRequest(WebView& webView, const QUrl& url) { return true; }
  virtual void webViewDidStartLoad(WebView& webView) {}
  virtual void webViewDidFinishLoad(WebView& webView) {}
  virtual void didFailLoadWithError(WebView& webView, const QString& error) {}
};

class WebView : public QWidget {
  Q_OBJECT
 public:
  explicit WebView(QWidget* parent = nullptr);
  ~WebView() override;

  void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }
  WebViewDelegate* delegate() const { return delegate_.get(); }

  // An invalid or empty address loads nothing.
  void loadRequest(const QUrl& url);
  void loadHTMLString(const QString& html, const QUrl& baseUrl = {});
  QUrl url() const;
  bool isLoading() const { return loading_; }

  // Runs script in the page; `done` gets its value as text ("" for a value
  // that is not text) later, on the main thread, unless this view is gone.
  void evaluateJavaScript(const QString& script, std::function<void(const QString&)> done);

  QWebEngineView* engineView() const { return view_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Page;
  void loadingChanged(const QWebEngineLoadingInfo& info);
  bool allowNavigation(const QUrl& url);

  QWebEngineView* view_ = nullptr;
  WeakDelegate<WebViewDelegate> delegate_;
  bool loading_ = false;
};

}  // namespace platform
