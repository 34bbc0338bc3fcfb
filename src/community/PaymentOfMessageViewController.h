#pragma once
// The bill messages ("账单消息", 1061, with a progress overlay while a page
// loads): title, text and time with an unread mark unless isread is "1". A
// tap marks the message read and, by the flag at the moment of the tap,
// opens the bill's detail (already read) or lays the reward pop-up over the
// list (still unread).
#include "community/MessageListViewController.h"

#include <QPointer>

class RewardInfoView;

class PaymentOfMessageViewController : public MessageListViewController {
  Q_OBJECT
 public:
  static const Kind kKind;
  PaymentOfMessageViewController();

  bool isUnread(const Json& row) const override;

  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;

  // The reward pop-up lying over the list, null when none does.
  RewardInfoView* rewardView() const { return reward_; }

 private:
  void showReward(const Json& row);

  QPointer<RewardInfoView> reward_;
};
