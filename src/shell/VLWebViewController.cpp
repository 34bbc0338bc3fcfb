/*
 * Shows one web page in a screen whose bar first carries the provisional title, then each finished
 * page's document title. The address is checked before the first load and again for every
 * navigation the web view asks about.
 */
#include "shell/VLWebViewController.h"

#include "platform/Log.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"

#include <QPointer>
#include <QWidget>

VLWebViewController::VLWebViewController() = default;

VLWebViewController::~VLWebViewController() {
  // Clearing the delegate keeps the web view from calling back into a destroyed controller.
  if (webView_) webView_->setDelegate(nullptr);
}

void VLWebViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  showTitle();
  webView_ = new platform::WebView(view());
  webView_->setDelegate(this);
  viewDidLayoutSubviews();
  const QUrl url(webViewURLString_, QUrl::StrictMode);
  if (!isLoadable(url)) {
    // An address that fails the check leaves the page empty, and the log keeps only its first 200
    // characters.
    qCInfo(lcApp).noquote() << "web page not loaded, not an http(s) address:" << webViewURLString_.left(200);
    return;
  }
  webView_->loadRequest(url);
}

void VLWebViewController::viewDidLayoutSubviews() {
  if (webView_) webView_->setGeometry(view()->rect());
}

bool VLWebViewController::isLoadable(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool VLWebViewController::shouldStartLoadWithRequest(platform::WebView&, const QUrl& url) {
  if (isLoadable(url)) return true;
  qCInfo(lcApp).noquote() << "web page refused a move to a non-http(s) address:" << url.scheme();
  return false;
}

void VLWebViewController::webViewDidFinishLoad(platform::WebView& webView) {
  QPointer<VLWebViewController> self = this;
  // The title arrives later; the QPointer drops it if the screen is gone by then.
  webView.evaluateJavaScript(QStringLiteral("document.title"), [self](const QString& title) {
    if (!self) return;
    self->titleString_ = title;
    self->showTitle();
  });
}

void VLWebViewController::showTitle() { navigationItem().setTitleView(new NavHeadView(titleString_)); }
