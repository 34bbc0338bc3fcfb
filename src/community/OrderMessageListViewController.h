#pragma once
// The parcel messages ("快件消息", 1019): shipment rows with an unread dot
// while IsRead is 0; a tap marks the message read and at once opens the
// order's detail.
#include "community/MessageListViewController.h"

class OrderMessageListViewController : public MessageListViewController {
  Q_OBJECT
 public:
  static const Kind kKind;
  OrderMessageListViewController();

  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
};
