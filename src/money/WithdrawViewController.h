#pragma once
// "提现" to a bank card (no screen of the application opens it): an amount,
// the chosen card, and a next button ready once an amount is typed; next
// asks for the six-digit code, whose completion shows the result page.
// Nothing is sent to the service.
#include "shell/BaseViewController.h"

class QLineEdit;
class WithdrawSMSCode;

namespace platform {
class Button;
}

class WithdrawViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "提现";

  WithdrawViewController();

  QLineEdit* moneyTF() const { return moneyTF_; }
  platform::Button* gotoNextBtn() const { return gotoNextBtn_; }
  platform::Button* cardRow() const { return cardRow_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void textFieldValueChange();
  WithdrawSMSCode* gotoNextBtnClick();
  // The code entry is complete.
  void smsCodeSuccess();
  void gotoBankCardList();

 private:
  QWidget* card_ = nullptr;
  QLineEdit* moneyTF_ = nullptr;
  platform::Button* cardRow_ = nullptr;
  platform::Button* gotoNextBtn_ = nullptr;
};
