#pragma once
// The community screens that other folders open, each made in one place,
// from what the opener hands over.
// Share-to-earn, its teaser and the partners are declared with the other
// screens in shell/ScreenLinks.h and made in CommunityLinks.cpp.
#include "platform/Json.h"
#include "shell/ScreenLinks.h"

#include <QString>

class QWidget;

namespace platform {
class ViewController;
}

namespace links {

// The side menu's share row: share-to-earn for a paying member, the teaser
// for anyone else.
platform::ViewController* shareForMember(const Json* memberRecord);
// LevelViewController with a partner's referral chain (the 1043 reply).
platform::ViewController* referralLevels(const Json& levelRecords);
// What the bill detail does with a 1043 reply: presents the referral levels
// over the window's root screen, animated, when the reply is an array;
// anything else presents nothing. False when nothing was presented.
bool presentReferralLevels(const Json& reply);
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
// own; closing it removes the pop-up along with it.
QWidget* rewardSharePanel(const Json& dataDic, const QString& strTag, QWidget* owner);

}  // namespace links
