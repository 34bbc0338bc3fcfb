#pragma once
// The Alipay order the application builds for one payment, and its signed
// order string. The merchant's partner id and account, the vendor's mobile
// site and the order-signing key come from the configuration ("alipay.partner",
// "alipay.seller", "alipay.showUrl", "alipay.privateKey"); the notification
// address is "/api/AliPayNotice" under the service base.
#include "money/Order.h"
#include "platform/Config.h"

#include <optional>
#include <string>

// An order of outTradeNo for totalFee, with subject and body both `subject`.
Order alipayOrder(const platform::Config& config, const std::string& outTradeNo, const std::string& totalFee,
                  const std::string& subject);
// The order's description signed with the configured key (the description is
// logged first); nullopt when no signature could be made, which is logged.
std::optional<std::string> signedAlipayOrderString(const platform::Config& config, const Order& order);

// The scheme the Alipay application returns on.
inline constexpr const char* kAlipayReturnScheme = "vlk";
