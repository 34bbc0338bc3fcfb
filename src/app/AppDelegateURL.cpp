// The incoming-address part of the application delegate: Weibo, WeChat and
// Alipay return to the application through its own URL schemes; their
// answers become the notifications that the waiting screens observe (a
// failed or cancelled payment only counts the payment out as unpaid). The
// WeChat and QQ sign-in pages of the sharing client return on the WeChat
// payment id's and QQ's schemes, to the sign-in waiting in that client.
#include "app/AppDelegate.h"

#include "app/BlockingFetch.h"
#include "app/ReturnSchemes.h"
#include "app/SharedWeChatReceiver.h"
#include "app/SingleInstance.h"
#include "money/PendingPayment.h"
#include "outside/AlipayClient.h"
#include "outside/Clients.h"
#include "outside/EventLog.h"
#include "outside/SharingClient.h"
#include "outside/WeiboClient.h"
#include "platform/AddressQuery.h"
#include "platform/Config.h"
#include "platform/Log.h"
#include "platform/Window.h"

namespace {

std::string setting(const char* key) { return platform::Config::current().value(key); }

bool beginsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

void post(const char* name, Json object = nullptr, Json userInfo = nullptr) {
  platform::NotificationCenter::defaultCenter().post(name, std::move(object), std::move(userInfo));
}

// Only what says whether a payment went through: the result text carries the
// signed order fields.
QString loggable(const Json& result) { return QString::fromStdString(json::dump(platform::redacted(result))); }

// "9000" as text or number; anything else, or none, is not paid.
bool paid(const Json& result) { return json::readString(result, "resultStatus") == outside::AlipayResultStatus::kPaid; }

// The four characters that follow "success=" and its quotation mark.
bool reportsSuccess(const Json& result) {
  const std::string text = json::stringValue(result, "result");
  constexpr std::string_view marker = "success=";
  const auto at = text.find(marker);
  if (at == std::string::npos) return false;
  const std::size_t start = at + marker.size() + 1;
  return text.size() >= start + 4 && text.compare(start, 4, "true") == 0;
}

// A failed or cancelled payment is shown nowhere; the payment out counts as
// unpaid (a paid return of it still counts).
void returnedUnpaid() { money::PendingPayment::shared().returnedUnpaid(); }

}  // namespace

bool AppDelegate::openURL(const QUrl& url) { return sortIncomingURL(url, &AppDelegate::paymentResultHandlerOptions); }

void AppDelegate::openFromLaterLaunch(const QString& message) {
  if (!SingleInstance::isOneLine(message)) {
    qCWarning(lcApp) << "an address holding a line break is not an address; refused";
    return;
  }
  bringToFront();
  if (message.isEmpty()) return;
  afterBlockingFetch([self = QPointer<AppDelegate>(this), message] {
    if (self) self->openURL(QUrl(message));
  });
}

void AppDelegate::bringToFront() {
  if (!window_) return;
  window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

bool AppDelegate::openURL(const QUrl& url, const std::string&, const Json&) {
  return sortIncomingURL(url, &AppDelegate::paymentResultHandler);
}

bool AppDelegate::handleOpenURL(const QUrl& url) {
  return outside::Clients::wechat().handleOpenURL(url, sharedWeChatResponseManager());
}

bool AppDelegate::sortIncomingURL(const QUrl& url, AlipayResultHandler alipayHandler) {
  outside::EventLog::shared().append("app.openURL");
  // The address may carry an authorisation code or payment fields: only its scheme is logged.
  qCInfo(lcApp) << "incoming address with scheme" << url.scheme();
  const std::string text = url.toString(QUrl::FullyEncoded).toStdString();
  const ReturnSchemes schemes = ReturnSchemes::fromConfig(platform::Config::current());
  // An unconfigured id matches nothing.
  auto returnsOn = [&text](const std::string& scheme, const char* rest) {
    return !scheme.empty() && beginsWith(text, scheme + rest);
  };
  if (returnsOn(schemes.weibo, "://")) return outside::Clients::weibo().handleOpenURL(url, this);
  if (returnsOn(schemes.wechatSignIn, "://oauth?")) return outside::Clients::wechat().handleOpenURL(url, this);
  // "<scheme>://signin?.." or, as some browsers hand it on, "<scheme>://signin/?..".
  if (returnsOn(schemes.wechatPay, "://signin") || returnsOn(schemes.qq, "://signin"))
    return outside::Clients::sharing().handleOpenURL(url);
  if (returnsOn(schemes.wechatPay, "://pay")) return outside::Clients::wechat().handleOpenURL(url, this);
  if (url.host() == QLatin1String("safepay")) {
    outside::Clients::alipay().processOrderWithPaymentResult(url, [this, alipayHandler](const Json& result) {
      (this->*alipayHandler)(result);
    });
  }
  return true;
}

void AppDelegate::paymentResultHandler(const Json& result) {
  qCInfo(lcApp).noquote() << "result =" << loggable(result);
  if (!paid(result)) return returnedUnpaid();
  post("success");
  post("alicallback", result);
}

void AppDelegate::paymentResultHandlerOptions(const Json& result) {
  qCInfo(lcApp).noquote() << "result =" << loggable(result);
  if (!paid(result) || !reportsSuccess(result)) return returnedUnpaid();
  post("success");
  post("alicallback", result);
}

void AppDelegate::onResp(const outside::WeChatResponse& response) {
  using Kind = outside::WeChatResponse::Kind;
  if (response.kind == Kind::Auth) {
    exchangeWeChatCode(response);
  } else if (response.kind == Kind::Pay) {
    if (response.errCode != outside::WeChatErrorCode::kSuccess) {
      qCInfo(lcApp).noquote() << QStringLiteral("支付失败，retcode=%1").arg(response.errCode);
      return returnedUnpaid();
    }
    qCInfo(lcApp).noquote() << QStringLiteral("支付成功");
    post("alicallback");
    post("success");
  }
  // Any other answer (a share's, for one) is not ours to act on.
}

void AppDelegate::exchangeWeChatCode(const outside::WeChatResponse& response) {
  auto& wechat = outside::Clients::wechat();
  // Only the answer to the request we sent counts: another state, or an
  // answer when none was asked for, is someone else's code.
  if (!wechat.acceptAuthState(response.state)) {
    qCWarning(lcApp) << "WeChat sign-in answer that no request of ours is waiting for; dropped";
    return;
  }
  // Ours has ended, whatever comes of the exchange: WeChat Pay needs its id back.
  wechat.endAuthorisation();
  // The code is a one-time credential: never logged.
  qCInfo(lcApp).noquote() << QString::fromStdString("***---" + response.lang + "---" + response.country);
  const std::string tokenUrl = setting("wechat.tokenUrl");
  if (tokenUrl.empty()) {
    qCWarning(lcApp) << "WeChat sign-in: no token exchange address is configured (wechat.tokenUrl)";
    return;
  }
  // The address carries the application's secret and the code: never logged.
  const auto reply = fetchJsonObjectBlocking(platform::HttpMethod::Get, platform::addressWithQuery(
      tokenUrl, {{"appid", setting("wechat.loginAppId")},
                 {"secret", setting("wechat.loginSecret")},
                 {"code", response.code},
                 {"grant_type", "authorization_code"}}));
  if (!reply) {
    qCInfo(lcApp) << "WeChat token exchange gave no answer";
    return;
  }
  // The open id is the member's only WeChat credential: masked with the tokens.
  qCInfo(lcApp).noquote() << QString::fromStdString(json::dump(platform::redacted(*reply)));
  const std::string openId = json::stringValue(*reply, "openid");
  if (openId.empty()) return;
  loadSharingConfig();
  post("wxauthcallback", nullptr, Json{{"code", openId}});
}
