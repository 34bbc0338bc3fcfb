/*
 * Builds the screens listed in the header. Each function creates a new controller, hands it what
 * the opener passed through its setters, and returns it for the caller to present. Two functions
 * instead lay the membership notice over the window. The customer-service chat first signs the
 * member's chat account in from the session's stored user record.
 */
#include "shell/ScreenLinks.h"

#include "account/AboutVLViewController.h"
#include "account/RegisterViewController.h"
#include "account/SysSettingViewController.h"
#include "account/UserInfoViewController.h"
#include "community/ChatViewController.h"
#include "community/CommunityLinks.h"
#include "community/MessageCenterViewController.h"
#include "money/MemberInfoView.h"
#include "money/PersonalCenterViewController.h"
#include "money/VIPStatusViewController.h"
#include "outside/Clients.h"
#include "outside/InstantMessagingClient.h"
#include "platform/Config.h"
#include "service/NetWork.h"
#include "shell/VLWebViewController.h"
#include "shipping/AddressMangerViewController.h"
#include "shipping/SearchOrderViewController.h"
#include "shipping/TrackViewController.h"
#include "shipping/WriteKuaiViewController.h"

namespace links {

platform::ViewController* writeShipment() { return new WriteKuaiViewController(); }

platform::ViewController* waybillLookup() { return new SearchOrderViewController(); }

platform::ViewController* shipments(int index) {
  auto* shipments = new TrackViewController();
  // The index is set before the controller is returned, so it is in place before the caller shows
  // the screen.
  shipments->setIndex(index);
  return shipments;
}

platform::ViewController* messageCenter() { return new MessageCenterViewController(); }

platform::ViewController* membershipStatus() { return new VIPStatusViewController(); }

platform::ViewController* wallet() { return new PersonalCenterViewController(); }

platform::ViewController* addressBook() { return new AddressMangerViewController(); }

platform::ViewController* customerServiceChat() {
  NetWork& net = NetWork::getNetWork();
  // Login runs only when there is a stored user record and a non-empty member id. Its values come
  // from the record's hx_userId and hx_userPwd keys, and the chat is returned whatever the login
  // did.
  if (const Json* record = net.userInfoDic(); record && !net.memberId().empty())
    outside::Clients::im().login(json::stringValue(*record, "hx_userId"), json::stringValue(*record, "hx_userPwd"));
  return new ChatViewController("kefu", outside::ConversationType::Chat);
}

platform::ViewController* servicePage(const QString& page) {
  auto* web = new VLWebViewController();
  // The address is the configured service base, then /Frontweb/, then page appended as given: page
  // "x" gives the base followed by /Frontweb/x.
  web->setWebViewURLString(QString::fromStdString(platform::Config::current().serviceBase()) +
                           QStringLiteral("/Frontweb/") + page);
  return web;
}

void showMembershipNotice(platform::ViewController* write) {
  MemberInfoView::showOnWindow(write, QStringLiteral("1"));
}

platform::ViewController* registration(int regtype, const Json& threeLoginDic, const std::string& openUID) {
  auto* registration = new RegisterViewController();
  registration->setRegtype(regtype);
  registration->setThreeLoginDic(threeLoginDic);
  registration->setOpenUID(openUID);
  return registration;
}

void showNewMemberNotice() { MemberInfoView::showOnWindow(nullptr, QString()); }

platform::ViewController* profile() { return new UserInfoViewController(); }

platform::ViewController* settings() { return new SysSettingViewController(); }

platform::ViewController* about() { return new AboutVLViewController(); }

}  // namespace links
