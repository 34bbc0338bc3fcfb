#pragma once
// "绑定支付宝账号": a form of Alipay account and name that sends nothing;
// submitting returns to the home screen.
#include "shell/BaseViewController.h"

class QLineEdit;

namespace platform {
class Button;
}

class BindAliViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "绑定支付宝账号";

  BindAliViewController();

  QLineEdit* accountTF() const { return accountTF_; }
  QLineEdit* nameTF() const { return nameTF_; }
  platform::Button* submitButton() const { return submit_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void tijiaobangding();

 private:
  QWidget* card_ = nullptr;
  QLineEdit* accountTF_ = nullptr;
  QLineEdit* nameTF_ = nullptr;
  platform::Button* submit_ = nullptr;
};
