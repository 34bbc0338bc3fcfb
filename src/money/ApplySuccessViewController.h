#pragma once
// The page after a withdrawal application; it returns to the home screen.
#include "money/MessagePageViewController.h"

class ApplySuccessViewController : public MessagePageViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "申请成功";
  ApplySuccessViewController();
  void fixedClick();

 protected:
  void buttonClick() override { fixedClick(); }
};
