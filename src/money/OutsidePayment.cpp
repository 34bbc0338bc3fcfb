#include "money/OutsidePayment.h"

#include "money/AlipayOrder.h"
#include "money/WeChatApiRequestHandler.h"
#include "outside/AlipayClient.h"
#include "outside/Clients.h"
#include "platform/Config.h"

#include <QPointer>

namespace money {

void payByWeChat(QObject* starter, PendingPayment::Purpose purpose, const std::string& amount,
                 const std::string& orderId) {
  QPointer<QObject> screen = starter;
  WeChatApiRequestHandler::jumpToBizPay(amount, orderId, [screen, purpose, orderId](bool taken) {
    if (!screen) return;
    if (taken) PendingPayment::shared().start(screen, purpose, PendingPayment::Method::WeChatPay, orderId);
    else PendingPayment::shared().stop(screen);
  });
}

void payByAlipay(QObject* starter, PendingPayment::Purpose purpose, const Order& order,
                 std::function<void(const Json& result)> answered) {
  const std::optional<std::string> orderString = signedAlipayOrderString(platform::Config::current(), order);
  if (!orderString) {
    PendingPayment::shared().stop(starter);
    return;
  }
  // Recorded first: the client may answer before it returns.
  PendingPayment::shared().start(starter, purpose, PendingPayment::Method::Alipay, order.outTradeNO.value_or(""));
  outside::Clients::alipay().payOrder(*orderString, kAlipayReturnScheme,
                                      [answered = std::move(answered)](const Json& result) {
                                        if (json::readString(result, "resultStatus") != outside::AlipayResultStatus::kPaid)
                                          PendingPayment::shared().returnedUnpaid();
                                        if (answered) answered(result);
                                      });
}

}  // namespace money
