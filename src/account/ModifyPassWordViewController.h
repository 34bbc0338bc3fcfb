#pragma once
// Changes the member's password (1007, with the service's keys "oldPaw" and
// "newPaw"): the old one must be given, the new one at least 6 characters;
// neither field takes a 21st.
#include "shell/BaseViewController.h"

class QLineEdit;

namespace platform {
class Button;
}

class ModifyPassWordViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr int kMaxLength = 20;
  static constexpr const char* kOldMissing = "请输入您的旧密码";
  static constexpr const char* kTooShort = "密码最短6位";
  static constexpr const char* kChanged = "修改密码成功!";

  ModifyPassWordViewController();
  ~ModifyPassWordViewController() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Shows or hides the new password; the old one stays hidden.
  void showPassWordClick();
  void sendBtnClick();

  QLineEdit* oldTF() const { return oldTF_; }
  QLineEdit* xinTF() const { return xinTF_; }
  platform::Button* sendButton() const { return sendButton_; }

 private:
  // ModifyFormsLayout.cpp
  void buildPasswordForm();

  QWidget* card_ = nullptr;
  QLineEdit* oldTF_ = nullptr;
  QLineEdit* xinTF_ = nullptr;
  platform::Button* showPasswordButton_ = nullptr;
  platform::Button* sendButton_ = nullptr;
};
