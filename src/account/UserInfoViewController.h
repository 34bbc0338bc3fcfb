#pragma once
// The signed-in member's profile: the avatar (changed from a picture file or
// the camera, uploaded, then 1004), the nickname and the password (their own
// screens), the sex (1006), the mobile number, and signing out. Values come
// from the member record once, when the view loads; each change writes its
// new value into the record itself.
//
// UserInfoViewController.cpp holds the behaviour, UserInfoViewControllerLayout.cpp
// the rows.
#include "platform/ActionSheet.h"
#include "shell/BaseViewController.h"

#include <QImage>

class QLabel;

namespace account {
class RowButton;
}

namespace platform {
class Button;
}

class UserInfoViewController : public BaseViewController, public platform::ActionSheetDelegate {
  Q_OBJECT
 public:
  static constexpr int kAvatarSheetTag = 10086;
  static constexpr const char* kChanged = "修改成功";

  UserInfoViewController();
  ~UserInfoViewController() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // --- actions ------------------------------------------------------------------
  void faceBtnClick();
  void sexBtnClick();
  void nickNameClick();
  void changePassWordClick();
  void loginOutBtnClick();
  // The nickname screen tells the new name here.
  void nickNameChange(const QString& name);
  void clickedButtonAtIndex(platform::ActionSheet& sheet, int buttonIndex) override;
  // A picture was chosen (already square): uploads it, then 1004.
  void imagePicked(const QImage& image);

  // --- controls -----------------------------------------------------------------
  platform::Button* faceBtn() const { return faceBtn_; }
  QLabel* nickNameLabel() const;
  QLabel* sexLabel() const;
  QLabel* telLabel() const;
  account::RowButton* nickNameRow() const { return nickNameRow_; }
  account::RowButton* sexRow() const { return sexRow_; }
  account::RowButton* passwordRow() const { return passwordRow_; }
  platform::Button* loginOutButton() const { return loginOutButton_; }

 private:
  // UserInfoViewControllerLayout.cpp
  void buildControls();
  void layoutControls();

  void fillFromRecord();
  void chooseSex(const std::string& sex);
  void sendAvatar(const std::string& img, const std::string& minimg, const QImage& picked);

  QWidget* card_ = nullptr;
  account::RowButton* faceRow_ = nullptr;
  account::RowButton* nickNameRow_ = nullptr;
  account::RowButton* sexRow_ = nullptr;
  account::RowButton* telRow_ = nullptr;
  account::RowButton* passwordRow_ = nullptr;
  platform::Button* faceBtn_ = nullptr;
  platform::Button* loginOutButton_ = nullptr;
};
