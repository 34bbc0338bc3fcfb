#pragma once
// The page after a bank card was bound; it leads on to the card list.
#include "money/MessagePageViewController.h"

class AddBankCardViewController : public MessagePageViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "添加银行卡";
  AddBankCardViewController();
  void gotoNextBtnClick();

 protected:
  void buttonClick() override { gotoNextBtnClick(); }
};
