/*
 * Links payments to the outside clients through the shared PendingPayment record. tapToPay wraps
 * the confirmation question with the screen's hud, then hands the tap on. The WeChat path starts
 * the record only once the client took the request, and stops it otherwise. The Alipay path signs
 * the order and starts the record before calling the client. When the client answers, it marks an
 * unpaid return unless the payment is no longer out.
 */
#include "money/OutsidePayment.h"

#include "money/AlipayOrder.h"
#include "money/WeChatApiRequestHandler.h"
#include "outside/AlipayClient.h"
#include "outside/Clients.h"
#include "platform/Config.h"
#include "platform/Log.h"
#include "platform/ViewController.h"

#include <QPointer>

namespace money {

void tapToPay(platform::ViewController* screen, const PendingPayment::Confirmation& confirmation,
              std::function<void(PendingPayment::Token)> pay) {
  // The member sees the question being asked, as any request of the screen.
  PendingPayment::Confirmation overlaid = confirmation;
  // Guarded pointer: once the screen is gone the hud calls are skipped, but the answer still goes
  // through.
  QPointer<platform::ViewController> self = screen;
  // The original question is captured by value and still asked; only the hud is added around it.
  overlaid.ask = [self, ask = confirmation.ask](const PendingPayment::Entry& pending,
                                                const PendingPayment::Answer& answer) {
    if (self) self->showHudInView(self->view(), QString());
    ask(pending, [self, answer](PendingPayment::Verdict verdict) {
      if (self) self->hideHud();
      answer(verdict);
    });
  };
  PendingPayment::shared().tap(screen, overlaid, std::move(pay));
}

void payByWeChat(PendingPayment::Token payment, PendingPayment::Purpose purpose, const std::string& amount,
                 const std::string& orderId) {
  WeChatApiRequestHandler::jumpToBizPay(amount, orderId, [payment, purpose, orderId](bool taken) {
    // The record is keyed by the order id, and only once WeChat has taken the request.
    if (taken) PendingPayment::shared().start(payment, purpose, PendingPayment::Method::WeChatPay, orderId);
    else PendingPayment::shared().stop(payment);
  });
}

void payByAlipay(PendingPayment::Token payment, PendingPayment::Purpose purpose, const Order& order,
                 std::function<void(const Json& result)> answered) {
  const std::optional<std::string> orderString = signedAlipayOrderString(platform::Config::current(), order);
  // A failed signing ends the payment at once, without opening Alipay. After this, if the record
  // refuses to start, nothing is sent; an unset outTradeNO is recorded as "".
  if (!orderString) {
    PendingPayment::shared().stop(payment);
    return;
  }
  // Recorded first: the client may answer before it returns.
  if (!PendingPayment::shared().start(payment, purpose, PendingPayment::Method::Alipay, order.outTradeNO.value_or("")))
    return;
  outside::Clients::alipay().payOrder(
      *orderString, kAlipayReturnScheme, [payment, answered = std::move(answered)](const Json& result) {
        // A payment already stopped or settled ignores the answer, and the caller's callback is
        // not called.
        if (!PendingPayment::shared().isPending(payment)) {
          qCInfo(lcApp) << "the Alipay client answered about a payment no longer out; it changes nothing";
          return;
        }
        // Any status other than paid records an unpaid return. Either way, the caller's callback
        // then gets the raw result.
        if (json::readString(result, "resultStatus") != outside::AlipayResultStatus::kPaid)
          PendingPayment::shared().returnedUnpaid(payment);
        if (answered) answered(result);
      });
}

}  // namespace money
