#pragma once
// "绑定银行卡": a form of bank name, card number and holder that sends
// nothing; submitting returns to the home screen. On a short (480-point)
// screen the form moves up while the lower fields are edited.
#include "shell/BaseViewController.h"

class QLineEdit;

namespace platform {
class Button;
}

class BindBankCardViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "绑定银行卡";
  static constexpr int kRestingTop = 15;

  BindBankCardViewController();

  QLineEdit* bankNameTF() const { return bankNameTF_; }
  QLineEdit* cardNumberTF() const { return cardNumberTF_; }
  QLineEdit* cardOwnerTF() const { return cardOwnerTF_; }
  platform::Button* submitButton() const { return submit_; }
  int toplayout() const { return toplayout_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void sendupclick();
  bool textFieldShouldBeginEditing(QLineEdit* field);
  void keyboardWillBeHidden();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int toplayout_ = kRestingTop;
  QWidget* card_ = nullptr;
  QLineEdit* bankNameTF_ = nullptr;
  QLineEdit* cardNumberTF_ = nullptr;
  QLineEdit* cardOwnerTF_ = nullptr;
  platform::Button* submit_ = nullptr;
};
