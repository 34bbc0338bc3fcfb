#pragma once
// What both payment screens do alike with a payment: a tap on pay goes
// through PendingPayment::tap, under the screen's progress overlay while the
// service is asked about the payment still out; a payment handed to WeChat
// Pay or Alipay is recorded as out once the outside client took it, or ended
// when nothing could be handed out, so the screen may pay again. Each step
// names the payment by the token the tap began it with.
#include "money/Order.h"
#include "money/PendingPayment.h"
#include "platform/Json.h"

#include <functional>
#include <string>

namespace platform {
class ViewController;
}

namespace money {

// The member tapped `screen`'s pay button: `pay` runs with the new payment's
// token unless the tap starts none (see PendingPayment::tap).
void tapToPay(platform::ViewController* screen, const PendingPayment::Confirmation& confirmation,
              std::function<void(PendingPayment::Token)> pay);

// Prepares the payment with the service (1037) and hands it to WeChat.
void payByWeChat(PendingPayment::Token payment, PendingPayment::Purpose purpose, const std::string& amount,
                 const std::string& orderId);

// Signs the order and hands it to Alipay, returning on the application's
// scheme. `answered` gets the client's own result (a payment that ended
// without returning through the address; here also a page that could not be
// opened) while that payment is still the one out; a result other than paid
// counts it unpaid. Nothing is handed out when no signature could be made
// (the reason is logged).
void payByAlipay(PendingPayment::Token payment, PendingPayment::Purpose purpose, const Order& order,
                 std::function<void(const Json& result)> answered);

}  // namespace money
