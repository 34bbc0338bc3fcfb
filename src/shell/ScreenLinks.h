#pragma once
// The screens that the home and sign-in screens open but that are built
// elsewhere, each made in one place from what the opener hands over.
#include "platform/Json.h"

#include <QString>

#include <string>

namespace platform {
class ViewController;
}

namespace links {

// WriteKuaiViewController: writing a shipment.
platform::ViewController* writeShipment();
// SearchOrderViewController: looking up a waybill number.
platform::ViewController* waybillLookup();
// TrackViewController with `index` 0 awaiting pick-up, 1 in transit, 2 signed for.
platform::ViewController* shipments(int index);
// MessageCenterViewController.
platform::ViewController* messageCenter();
// NewShareViewController (share-to-earn); `notPush` true when a membership
// purchase opens it (its back button then returns home).
platform::ViewController* shareToEarn(bool notPush = false);
// ShareMoneyViewController: the share teaser a non-member sees.
platform::ViewController* shareTeaser();
// VIPStatusViewController: the membership status.
platform::ViewController* membershipStatus();
// PersonalCenterViewController: the member's wallet.
platform::ViewController* wallet();
// FriendsViewController: the partners who joined through the member.
platform::ViewController* partners();
// AddressMangerViewController: the address book.
platform::ViewController* addressBook();
// ChatViewController for the customer-service conversation "kefu", a single
// chat. A signed-in member's chat account logs in first (blocking, as the chat
// needs the session); a failed login still opens the chat.
platform::ViewController* customerServiceChat();
// VLWebViewController showing the service's page /Frontweb/<page> (help,
// agreements, the membership terms).
platform::ViewController* servicePage(const QString& page);
// MemberInfoView: the membership notice laid over the whole window, opened
// by `write` (the home screen) with `isTag` "1".
void showMembershipNotice(platform::ViewController* write);
// RegisterViewController: `regtype` 0 new registration, 1 QQ binding, 2 WeChat
// binding, 3 password recovery; the third-party sign-in reply and the
// platform user's uid for the bindings.
platform::ViewController* registration(int regtype, const Json& threeLoginDic = Json::object(),
                                       const std::string& openUID = {});
// The membership notice over the whole window after a registration, with
// neither an owner nor a mode.
void showNewMemberNotice();
// UserInfoViewController: the signed-in member's profile (the side menu's header).
platform::ViewController* profile();
// SysSettingViewController: settings (the side menu's settings button).
platform::ViewController* settings();
// AboutVLViewController: about Velko (the side menu's last row).
platform::ViewController* about();

}  // namespace links
