#pragma once
// Changes the member's nickname (1005): more than 3 and at most 20 in weight
// (a Han character weighs 2). The field takes nothing past 20; success tells
// the profile screen and everyone listening to "userloginApp".
#include "shell/BaseViewController.h"

#include <QPointer>

class QLineEdit;
class UserInfoViewController;

namespace platform {
class Button;
}

class ModifyViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr int kMaxWeight = 20;
  static constexpr const char* kTooShort = "昵称太短";
  static constexpr const char* kChanged = "修改昵称成功";

  ModifyViewController();
  ~ModifyViewController() override;

  void setInfo(UserInfoViewController* info);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Cuts text that arrived past the limit some other way (an input method's
  // composition) from its end.
  void textFieldValueChange();
  void sendBtnClick();

  QLineEdit* nickNameTF() const { return nickNameTF_; }
  platform::Button* sendButton() const { return sendButton_; }

 private:
  // ModifyFormsLayout.cpp
  void buildModifyForm(const QString& placeholder);

  QPointer<UserInfoViewController> info_;
  QWidget* card_ = nullptr;
  QLineEdit* nickNameTF_ = nullptr;
  platform::Button* sendButton_ = nullptr;
};
