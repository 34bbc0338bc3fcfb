#pragma once
// The result of a withdrawal to a bank card; done returns to the home screen.
#include "money/MessagePageViewController.h"

class WithdrawResultViewController : public MessagePageViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "提现";
  WithdrawResultViewController();
  void willDoneBtnClick();

 protected:
  void buttonClick() override { willDoneBtnClick(); }
};
