/*
 * Builds the community screens and panels that other parts of the app navigate to. Each function
 * returns a newly made, configured controller or widget and leaves showing it to the caller. The
 * one exception is presentReferralLevels, which presents its screen itself on the overlay window's
 * root.
 */
#include "community/CommunityLinks.h"

#include "community/FriendsViewController.h"
#include "community/LevelViewController.h"
#include "community/NewShareViewController.h"
#include "community/NewShareWayView.h"
#include "community/OrderMessageListViewController.h"
#include "community/PaymentOfMessageViewController.h"
#include "community/RewardInfoView.h"
#include "community/ShareMoneyViewController.h"
#include "community/SysMessageListViewController.h"
#include "money/MoneyLinks.h"
#include "platform/Button.h"
#include "platform/Window.h"
#include "shell/ApplicationDelegate.h"
#include "shell/Membership.h"
#include "shell/VLWebViewController.h"
#include "shipping/DetailOrderViewController.h"

namespace links {

platform::ViewController* shareToEarn(bool notPush) {
  auto* share = new NewShareViewController();
  // Pushing versus presenting is decided by the caller through notPush; shareForMember always
  // passes false.
  share->setNotPush(notPush);
  return share;
}

platform::ViewController* shareTeaser() { return new ShareMoneyViewController(); }

platform::ViewController* shareForMember(const Json* memberRecord) {
  // A paying member gets the share-to-earn screen; anyone else gets the teaser.
  return isPayingMember(memberRecord) ? shareToEarn(false) : shareTeaser();
}

platform::ViewController* partners() { return new FriendsViewController(); }

platform::ViewController* referralLevels(const Json& levelRecords) {
  auto* levels = new LevelViewController();
  levels->setDataArray(levelRecords);
  return levels;
}

// Returns false, presenting nothing, when the reply is not an array or the overlay window has no
// root controller.
bool presentReferralLevels(const Json& reply) {
  if (!reply.is_array()) return false;
  platform::Window* window = ApplicationDelegate::overlayWindow();
  platform::ViewController* root = window ? window->rootViewController() : nullptr;
  if (!root) return false;
  root->presentViewController(referralLevels(reply), true);
  return true;
}

platform::ViewController* orderMessages() { return new OrderMessageListViewController(); }

platform::ViewController* systemMessages() { return new SysMessageListViewController(); }

platform::ViewController* billMessages() { return new PaymentOfMessageViewController(); }

platform::ViewController* orderDetailOfMessage(const QString& orderId) {
  auto* detail = new DetailOrderViewController();
  detail->setOrderId(orderId);
  // The flag is given as the string "1".
  detail->setIsList(QStringLiteral("1"));
  return detail;
}

platform::ViewController* webPage(const QString& title, const QString& url) {
  auto* page = new VLWebViewController();
  // An empty title leaves the web controller's own title in place.
  if (!title.isEmpty()) page->setTitleString(title);
  page->setWebViewURLString(url);
  return page;
}

platform::ViewController* billDetailFromMessage(const Json& baseDic) { return billDetail(baseDic); }

QWidget* rewardSharePanel(const Json& dataDic, const QString& strTag, QWidget* owner) {
  auto* panel = new NewShareWayView(owner);
  panel->setStrTag(strTag);
  panel->setDataDic(dataDic);
  panel->showQrCode();
  // The panel shows its QR code at once and covers the owner's whole rect.
  panel->setGeometry(owner->rect());
  // The pop-up dims the screen already.
  delete panel->dimming();
  // The panel closes together with its owner.
  panel->setClosesWith(owner);
  return panel;
}

}  // namespace links
