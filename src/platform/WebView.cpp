#include "platform/WebView.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace platform {

namespace {

// One in-memory profile for every page: cookies and cache live as long as
// the process, and tests never touch a real profile on disk.
QWebEngineProfile* sharedProfile() {
  static QPointer<QWebEngineProfile> profile;
  if (!profile) profile = new QWebEngineProfile(QCoreApplication::instance());
  return profile;
}

}  // namespace

class WebView::Page : public QWebEnginePage {
 public:
  Page(WebView* owner) : QWebEnginePage(sharedProfile(), owner), owner_(owner) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    return !isMainFrame || owner_->allowNavigation(url);
  }

 private:
  WebView* owner_;
};

WebView::WebView(QWidget* parent) : QWidget(parent) {
  view_ = new QWebEngineView(this);
  auto* page = new Page(this);
  view_->setPage(page);
  connect(page, &QWebEnginePage::loadingChanged, this, &WebView::loadingChanged);
}

// The page goes before the view that shows it, as the engine expects.
WebView::~WebView() { delete view_->page(); }

void WebView::loadRequest(const QUrl& url) {
  if (!url.isValid() || url.isEmpty()) {
    qCInfo(lcPlatform) << "web view: not an address, nothing loaded";
    return;
  }
  view_->load(url);
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseUrl) { view_->setHtml(html, baseUrl); }

QUrl WebView::url() const { return view_->url(); }

void WebView::evaluateJavaScript(const QString& script, std::function<void(const QString&)> done) {
  QPointer<WebView> self = this;
  view_->page()->runJavaScript(script, [self, done = std::move(done)](const QVariant& value) {
    if (self && done) done(value.typeId() == QMetaType::QString ? value.toString() : QString());
  });
}

bool WebView::allowNavigation(const QUrl& url) {
  WebViewDelegate* d = delegate_.get();
  return !d || d->shouldStartLoadWithRequest(*this, url);
}

void WebView::loadingChanged(const QWebEngineLoadingInfo& info) {
  WebViewDelegate* d = delegate_.get();
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      loading_ = true;
      if (d) d->webViewDidStartLoad(*this);
      return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      loading_ = false;
      if (d) d->webViewDidFinishLoad(*this);
      return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus:
      loading_ = false;
      qCInfo(lcPlatform).noquote() << "web page failed to load:" << info.url().toString() << info.errorCode();
      if (d) d->didFailLoadWithError(*this, info.errorString());
      return;
  }
}

void WebView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_->setGeometry(rect());
}

}  // namespace platform
