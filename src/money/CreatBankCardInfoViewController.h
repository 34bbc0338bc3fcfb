#pragma once
// "银行卡": binds a bank card to the wallet. The member types the card
// number, the holder's name, the identity-card number and the mobile number,
// asks for an SMS code (1013) and goes on (1044); the service checks
// everything but the mobile number and records the card, and the
// "添加银行卡" page follows. The buttons' colours only signal readiness.
#include <memory>

#include "shell/BaseViewController.h"
#include "shell/CodeCountdown.h"

class QLineEdit;

namespace platform {
class Button;
}

class CreatBankCardInfoViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "银行卡";
  static constexpr int kMobileLength = 11;
  static constexpr int kIdentityLength = 18;

  CreatBankCardInfoViewController();
  ~CreatBankCardInfoViewController() override;

  QLineEdit* textFiled1() const { return fields_[0]; }  // card number
  QLineEdit* textFiled2() const { return fields_[1]; }  // holder's name
  QLineEdit* textFiled3() const { return fields_[2]; }  // identity-card number
  QLineEdit* textFiled4() const { return fields_[3]; }  // mobile number
  QLineEdit* textFiled5() const { return fields_[4]; }  // SMS code
  platform::Button* codeBtn() const { return codeBtn_; }
  platform::Button* gotoNextBtn() const { return gotoNextBtn_; }
  qint64 time() const { return countdown_ ? countdown_->time() : CodeCountdown::kStart; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Actions.
  void sendCodeBtnClick();
  void gotoNextBtnClick();
  void info1BtnClick() {}
  void info2BtnClick() {}
  void textFieldValueChange(QLineEdit* field);

 private:
  QWidget* card_ = nullptr;
  QLineEdit* fields_[5] = {};
  platform::Button* codeBtn_ = nullptr;
  platform::Button* gotoNextBtn_ = nullptr;
  std::unique_ptr<CodeCountdown> countdown_;
};
