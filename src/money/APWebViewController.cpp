/*
 * Drives an Alipay web page screen. viewDidLoad builds the views, becomes the web view's delegate
 * and reloads the address remembered under kUrlKey. Every load goes through loadWithUrlStr, which
 * accepts only addresses isLoadable allows and queues the load. Each navigation is checked for an
 * Alipay order; a page with an order is paid through the Alipay client instead of loaded. A result
 * flagged isProcessUrlPay then loads its returnUrl. The address panel saves the typed text before
 * loading it.
 */
#include "money/APWebViewController.h"

#include "outside/AlipayClient.h"
#include "outside/Clients.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "shell/VLWebViewController.h"

#include <QLineEdit>

APWebViewController::APWebViewController() = default;

// The panel lies on the window, which outlives the screen: it goes with it.
APWebViewController::~APWebViewController() {
  // Stops being the web view's delegate, so the view no longer calls into this controller while it
  // is destroyed.
  if (webView_) webView_->setDelegate(nullptr);
  closeUrlInput();
}

void APWebViewController::viewDidLoad() {
  layoutViews();
  webView_->setDelegate(this);
  const std::optional<std::string> last = platform::UserDefaults::standard().stringForKey(kUrlKey);
  if (last && !last->empty()) loadWithUrlStr(QString::fromStdString(*last));
}

void APWebViewController::loadWithUrlStr(const QString& url) {
  if (url.isEmpty()) return;
  // Typed or remembered by the member, or named by a payment result: only a
  // web address is shown, never a local file or a script.
  const QUrl address(url, QUrl::StrictMode);
  if (!VLWebViewController::isLoadable(address)) {
    qCInfo(lcApp).noquote() << "Alipay web page: not an http(s) address, nothing loaded";
    return;
  }
  // Loads on a later turn of the event loop; webView_ is checked again at that time.
  QMetaObject::invokeMethod(
      this, [this, address] { if (webView_) webView_->loadRequest(address, kLoadTimeout); }, Qt::QueuedConnection);
}

bool APWebViewController::shouldStartLoadWithRequest(platform::WebView&, const QUrl& url) {
  const std::string order = outside::Clients::alipay().orderFromPayPageUrl(url);
  // An address with no Alipay order loads normally.
  if (order.empty()) return true;
  payWithUrlOrder(order);
  return false;
}

namespace {
bool isTrue(const Json& result, std::string_view key) {
  const Json* value = json::find(result, key);
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  // A non-boolean value counts through its integer reading: 1 is true, 0 false; a missing key is
  // false.
  return json::intValue(result, key) != 0;
}
}  // namespace

void APWebViewController::payWithUrlOrder(const std::string& order) {
  if (order.empty()) return;
  // The payment result can arrive after the screen is gone; the guarded pointer is then null and
  // returnUrl is not loaded.
  QPointer<APWebViewController> self = this;
  outside::Clients::alipay().payPageOrder(order, kReturnScheme, [self](const Json& result) {
    qCInfo(lcApp).noquote() << "Alipay page payment:" << QString::fromStdString(json::dump(platform::redacted(result)));
    if (self && isTrue(result, "isProcessUrlPay"))
      self->loadWithUrlStr(QString::fromStdString(json::stringValue(result, "returnUrl")));
  });
}

void APWebViewController::onOpenUrlInput() {
  if (urlInputView_) return;  // already open
  layoutUrlInput();
  urlInput_->setText(QString::fromStdString(platform::UserDefaults::standard().stringForKey(kUrlKey).value_or("")));
  urlInput_->home(false);  // shown from its start, as a field that has not been edited
}

void APWebViewController::onOpenInputedUrl() {
  // Read before closeUrlInput, which deletes the panel and, as its child, the field.
  QString text = urlInput_ ? urlInput_->text().trimmed() : QString();
  closeUrlInput();
  if (text.isEmpty()) return;
  if (!text.startsWith(QLatin1String("http"))) text.prepend(QStringLiteral("http://"));
  platform::UserDefaults::standard().setString(kUrlKey, text.toStdString());
  loadWithUrlStr(text);
}

void APWebViewController::closeUrlInput() {
  // Deleting through a QPointer that is already null does nothing, so closing twice or with no
  // panel open has no effect.
  delete urlInputView_.data();
  delete maskView_.data();
}
