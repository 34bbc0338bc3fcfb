#include "outside/AlipayClient.h"

#include "outside/EventLog.h"
#include "outside/OutsideLog.h"
#include "outside/StandInPage.h"
#include "platform/Config.h"

#include <QUrlQuery>

namespace outside {

void AlipayClient::payOrder(const std::string& orderString, const std::string& fromScheme, PaymentResultHandler callback) {
  EventLog::shared().append("alipay.payOrder:" + fromScheme);
  doPayOrder(orderString, fromScheme, std::move(callback));
}

std::string AlipayClient::orderFromPayPageUrl(const QUrl& url) { return doOrderFromPayPageUrl(url); }

void AlipayClient::payPageOrder(const std::string& order, const std::string& fromScheme, PaymentResultHandler callback) {
  EventLog::shared().append("alipay.payPageOrder:" + fromScheme);
  doPayPageOrder(order, fromScheme, std::move(callback));
}

void AlipayClient::processOrderWithPaymentResult(const QUrl& url, PaymentResultHandler callback) {
  EventLog::shared().append("alipay.processOrderWithPaymentResult");
  doProcessOrderWithPaymentResult(url, std::move(callback));
}

namespace {

class DesktopAlipayClient final : public AlipayClient {
 protected:
  void doPayOrder(const std::string& orderString, const std::string& fromScheme, PaymentResultHandler callback) override {
    // The page needs both strings; if either is empty the page is not tried, and the memo says
    // what was missing.
    const bool given = !orderString.empty() && !fromScheme.empty();
    // Through the page the result returns on fromScheme, as from the Alipay
    // app: the callback is not called.
    if (given && openStandInPage("alipay.payPageUrl", {{"scheme", fromScheme}, {"orderString", orderString}},
                                 "Alipay: payment"))
      return;
    // The order string is signed payment data: only its size goes to the log.
    qCWarning(lcOutside) << "Alipay: payment of an order string of" << orderString.size() << "bytes refused";
    Json result = Json::object();
    result["resultStatus"] = AlipayResultStatus::kFailed;
    result["result"] = "";
    // The memo picks a cause in order: missing input first, then an empty alipay.payPageUrl
    // setting, and otherwise the page failing to open.
    result["memo"] = !given ? "Alipay: no order string or return scheme was given"
                     : platform::Config::current().value("alipay.payPageUrl").empty()
                         ? "Alipay is not available on this desktop"
                         : "Alipay: the payment page could not be opened";
    if (callback) callback(result);
  }

  void doProcessOrderWithPaymentResult(const QUrl& url, PaymentResultHandler callback) override {
    const QUrlQuery query(url);
    // Only a safepay URL carrying resultStatus is a payment result; any other URL is dropped
    // without calling callback, so the caller hears nothing.
    if (url.host() != QLatin1String("safepay") || !query.hasQueryItem(QStringLiteral("resultStatus"))) {
      qCWarning(lcOutside) << "Alipay: the return URL carries no payment result; ignored";
      return;
    }
    Json result = Json::object();
    // Each of the three keys is copied fully decoded; a missing result or memo becomes an empty
    // string, because queryItemValue answers that for an absent item.
    for (const char* key : {"resultStatus", "result", "memo"})
      result[key] = query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).toStdString();
    if (callback) callback(result);
  }

  // Every address answers "", so no page is ever taken over here.
  std::string doOrderFromPayPageUrl(const QUrl&) override { return {}; }

  void doPayPageOrder(const std::string& order, const std::string&, PaymentResultHandler callback) override {
    // The order belongs to a payment page: only its size goes to the log.
    qCWarning(lcOutside) << "Alipay: no Alipay application on this desktop; the page order of" << order.size()
                         << "bytes was not paid";
    Json result = Json::object();
    // A page result reports resultCode rather than resultStatus, and isProcessUrlPay is false, so
    // the page is not sent on to returnUrl.
    result["resultCode"] = AlipayResultStatus::kFailed;
    result["isProcessUrlPay"] = false;
    result["returnUrl"] = "";
    result["memo"] = "Alipay is not available on this desktop";
    if (callback) callback(result);
  }
};

}  // namespace

std::unique_ptr<AlipayClient> makeDesktopAlipayClient() { return std::make_unique<DesktopAlipayClient>(); }

}  // namespace outside
