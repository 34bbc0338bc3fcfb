#include "shell/ScreenLinks.h"

#include "community/CommunityLinks.h"
#include "community/MessageCenterViewController.h"
#include "money/MemberInfoView.h"
#include "money/PersonalCenterViewController.h"
#include "money/VIPStatusViewController.h"
#include "shell/PlaceholderViewController.h"
#include "shipping/AddressMangerViewController.h"
#include "shipping/SearchOrderViewController.h"
#include "shipping/TrackViewController.h"
#include "shipping/WriteKuaiViewController.h"

namespace links {

namespace {

platform::ViewController* notBuiltYet(const char* screen, const QString& title, Json handoff = Json::object()) {
  return new PlaceholderViewController(QString::fromLatin1(screen), title, std::move(handoff));
}

}  // namespace

platform::ViewController* writeShipment() { return new WriteKuaiViewController(); }

platform::ViewController* waybillLookup() { return new SearchOrderViewController(); }

platform::ViewController* shipments(int index) {
  auto* shipments = new TrackViewController();
  shipments->setIndex(index);
  return shipments;
}

platform::ViewController* messageCenter() { return new MessageCenterViewController(); }

platform::ViewController* membershipStatus() { return new VIPStatusViewController(); }

platform::ViewController* wallet() { return new PersonalCenterViewController(); }

platform::ViewController* addressBook() { return new AddressMangerViewController(); }

platform::ViewController* aboutVelko() { return notBuiltYet("AboutVLViewController", QStringLiteral("关于Velko")); }

platform::ViewController* settings() { return notBuiltYet("SysSettingViewController", QStringLiteral("设置")); }

platform::ViewController* profile() { return notBuiltYet("UserInfoViewController", QStringLiteral("个人信息")); }

platform::ViewController* customerServiceChat() {
  return notBuiltYet("ChatViewController", QStringLiteral("在线客服"),
                     Json{{"conversationId", "kefu"}, {"nickname", "kefu"}, {"conversationType", "single"}});
}

void showMembershipNotice(platform::ViewController* write) {
  MemberInfoView::showOnWindow(write, QStringLiteral("1"));
}

platform::ViewController* registration(int regtype, const Json& threeLoginDic, const std::string& openUID) {
  static const char* const titles[] = {"注册", "绑定手机号", "绑定手机号", "找回密码"};
  const QString title = QString::fromUtf8(regtype >= 0 && regtype <= 3 ? titles[regtype] : titles[0]);
  return notBuiltYet("RegisterViewController", title,
                     Json{{"regtype", regtype}, {"threeLoginDic", threeLoginDic}, {"openUID", openUID}});
}

}  // namespace links
