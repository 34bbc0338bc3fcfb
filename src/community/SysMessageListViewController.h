#pragma once
// The system messages ("系统消息", 1020): title, text and date with an unread
// dot while isNew is 0; a tap opens the message's web page, then marks it
// read (by its msgId).
#include "community/MessageListViewController.h"

class SysMessageListViewController : public MessageListViewController {
  Q_OBJECT
 public:
  static const Kind kKind;
  SysMessageListViewController();

  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
};
