#pragma once
// The money screens that other folders open, each made in one place. Where the
// finished screen does not exist yet, its maker answers a
// PlaceholderViewController that names it and keeps what the opener hands
// over; building the screen means changing its maker here.
#include "platform/Json.h"

#include <QString>

namespace platform {
class ViewController;
}

namespace links {

// PayOnlineViewController for one order, with the order record as the opener had it.
platform::ViewController* payOnline(const QString& orderId, const Json& dicData);
// ChooseZhifumaViewController: the member's payment codes, in paying mode.
platform::ViewController* paymentCodeList();

}  // namespace links
