#pragma once
// The community screens that other folders open, each made in one place,
// from what the opener hands over.
#include "platform/Json.h"

class QWidget;

namespace platform {
class ViewController;
}

namespace links {

// NewShareViewController (share-to-earn); `notPush` when opened right after
// a membership purchase (no swipe back).
platform::ViewController* shareToEarn(bool notPush);
// ShareMoneyViewController: the share teaser of a member who does not pay.
platform::ViewController* shareTeaser();
// The side menu's share row: share-to-earn for a paying member, the teaser
// for anyone else.
platform::ViewController* shareForMember(const Json* memberRecord);
// FriendsViewController: the member's partners.
platform::ViewController* partners();
// The reward pop-up's share: the share panel inside `rewardPopup` (its whole
// size, on the pop-up's own dimming) with the tapped bill message, sharing its
// reward link; closing the panel removes the pop-up too.
QWidget* showRewardShare(QWidget* rewardPopup, const Json& billMessageRow);
// LevelViewController with a partner's referral chain (the 1043 reply).
platform::ViewController* referralLevels(const Json& levelRecords);
// What the bill detail does with a 1043 reply: presents the referral levels
// over the window's root screen, animated, when the reply is an array;
// anything else presents nothing. False when nothing was presented.
bool presentReferralLevels(const Json& reply);

}  // namespace links
