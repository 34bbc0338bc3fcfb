#include "shell/ScreenLinks.h"

#include "community/ChatViewController.h"
#include "shell/MemberNoticePlaceholderView.h"
#include "shell/PlaceholderViewController.h"
#include "shipping/TrackViewController.h"
#include "shipping/SearchOrderViewController.h"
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

platform::ViewController* messageCenter() {
  return notBuiltYet("MessageCenterViewController", QStringLiteral("消息中心"));
}

platform::ViewController* shareToEarn() {
  return notBuiltYet("NewShareViewController", QStringLiteral("分享赚钱"), Json{{"notPush", false}});
}

platform::ViewController* membershipStatus() {
  return notBuiltYet("VIPStatusViewController", QStringLiteral("Velko会员"));
}

platform::ViewController* customerServiceChat() {
  return new ChatViewController("kefu", outside::ConversationType::Chat);
}

void showMembershipNotice(platform::ViewController* write) {
  MemberNoticePlaceholderView::showOnWindow(write, QStringLiteral("1"));
}

platform::ViewController* registration(int regtype, const Json& threeLoginDic, const std::string& openUID) {
  static const char* const titles[] = {"注册", "绑定手机号", "绑定手机号", "找回密码"};
  const QString title = QString::fromUtf8(regtype >= 0 && regtype <= 3 ? titles[regtype] : titles[0]);
  return notBuiltYet("RegisterViewController", title,
                     Json{{"regtype", regtype}, {"threeLoginDic", threeLoginDic}, {"openUID", openUID}});
}

}  // namespace links
