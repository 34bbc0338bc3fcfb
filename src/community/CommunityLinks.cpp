#include "community/CommunityLinks.h"

#include "community/FriendsViewController.h"
#include "community/LevelViewController.h"
#include "community/NewShareViewController.h"
#include "community/NewShareWayView.h"
#include "community/ShareMoneyViewController.h"
#include "platform/Window.h"
#include "shell/ApplicationDelegate.h"
#include "shell/Membership.h"

namespace links {

platform::ViewController* shareToEarn(bool notPush) {
  auto* share = new NewShareViewController();
  share->setNotPush(notPush);
  return share;
}

platform::ViewController* shareTeaser() { return new ShareMoneyViewController(); }

platform::ViewController* shareForMember(const Json* memberRecord) {
  return isPayingMember(memberRecord) ? shareToEarn(false) : shareTeaser();
}

platform::ViewController* partners() { return new FriendsViewController(); }

QWidget* showRewardShare(QWidget* rewardPopup, const Json& billMessageRow) {
  auto* panel = new NewShareWayView(rewardPopup);
  panel->setStrTag(QStringLiteral("1"));
  panel->setDataDic(billMessageRow);
  panel->showQrCode();
  panel->setGeometry(rewardPopup->rect());
  // The pop-up dims the screen already.
  delete panel->dimming();
  panel->setClosesWith(rewardPopup);
  panel->show();
  panel->raise();
  return panel;
}

platform::ViewController* referralLevels(const Json& levelRecords) {
  auto* levels = new LevelViewController();
  levels->setDataArray(levelRecords);
  return levels;
}

bool presentReferralLevels(const Json& reply) {
  if (!reply.is_array()) return false;
  platform::Window* window = ApplicationDelegate::overlayWindow();
  platform::ViewController* root = window ? window->rootViewController() : nullptr;
  if (!root) return false;
  root->presentViewController(referralLevels(reply), true);
  return true;
}

}  // namespace links
