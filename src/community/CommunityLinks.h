#pragma once
// The screens the message screens and the push routing open, each made in one
// place. Where the finished screen or panel belongs to another part of the
// application and does not exist yet, its maker answers a placeholder that
// names it and keeps what the opener hands over; building it means changing
// its maker here.
#include "platform/Json.h"

#include <QString>

#include <functional>

class QWidget;

namespace platform {
class ViewController;
}

namespace links {

// OrderMessageListViewController, SysMessageListViewController and
// PaymentOfMessageViewController: the three message lists.
platform::ViewController* orderMessages();
platform::ViewController* systemMessages();
platform::ViewController* billMessages();
// DetailOrderViewController for an order a message names (`isList` "1").
platform::ViewController* orderDetailOfMessage(const QString& orderId);
// VLWebViewController with a title (may be empty) and an address.
platform::ViewController* webPage(const QString& title, const QString& url);
// BillDetailViewController with `baseDic` {tradeType, orderId}: a bill
// message already read.
platform::ViewController* billDetailFromMessage(const Json& baseDic);
// NewShareWayView inside the reward pop-up `owner`: `setDataDic:` the bill
// message row, `strTag` ("1" or null), `showQrCode`, without a dimming of its
// own; `closed` runs when the member closes it (and removes the pop-up).
QWidget* rewardSharePanel(const Json& dataDic, const QString& strTag, QWidget* owner, std::function<void()> closed);

}  // namespace links
