#pragma once
// The empty page of one withdrawal record.
#include "money/MessagePageViewController.h"

class ExtCashViewController : public MessagePageViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "提现记录";
  ExtCashViewController();
};
