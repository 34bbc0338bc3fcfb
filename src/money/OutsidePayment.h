#pragma once
// Handing a screen's payment to WeChat Pay or Alipay, which both payment
// screens do alike: the payment the screen began (PendingPayment::begin) is
// recorded as pending once the outside client took it, or ended when nothing
// could be handed out, so the screen may pay again.
#include "money/Order.h"
#include "money/PendingPayment.h"
#include "platform/Json.h"

#include <functional>
#include <string>

class QObject;

namespace money {

// Prepares the payment with the service (1037) and hands it to WeChat.
void payByWeChat(QObject* starter, PendingPayment::Purpose purpose, const std::string& amount,
                 const std::string& orderId);

// Signs the order and hands it to Alipay, returning on the application's
// scheme. `answered` gets the client's own result (a payment that ended
// without returning through the address; here also a page that could not be
// opened); a result other than paid frees the screen to pay again. Nothing is
// handed out when no signature could be made (the reason is logged).
void payByAlipay(QObject* starter, PendingPayment::Purpose purpose, const Order& order,
                 std::function<void(const Json& result)> answered);

}  // namespace money
