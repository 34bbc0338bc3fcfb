// The profile screen's rows and the sign-out button.
#include "account/AccountForms.h"
#include "account/UserInfoViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/ScreenLook.h"

namespace {

// Row heights in pixels: one avatar row over three profile rows makes the card 76 + 3 × 52 = 232
// tall.
constexpr int kAvatarRow = 76;
constexpr int kProfileRow = 52;
constexpr int kAvatarSide = 56;

}  // namespace

void UserInfoViewController::buildControls() {
  fillScreenGrey(view());
  card_ = new QWidget(view());
  faceRow_ = new account::RowButton(QStringLiteral("头像"), card_);
  faceBtn_ = new platform::Button();
  // Half the 56-pixel side, a radius of 28, rounds the avatar into a circle.
  faceBtn_->setCornerRadius(kAvatarSide / 2.0);
  faceBtn_->addTarget([this] { faceBtnClick(); });
  faceRow_->setAccessory(faceBtn_, kAvatarSide);
  // Tapping the avatar itself or anywhere on its row opens the same avatar sheet.
  connect(faceRow_, &account::RowButton::clicked, this, [this] { faceBtnClick(); });
  nickNameRow_ = new account::RowButton(QStringLiteral("昵称"), card_);
  connect(nickNameRow_, &account::RowButton::clicked, this, [this] { nickNameClick(); });
  sexRow_ = new account::RowButton(QStringLiteral("性别"), card_);
  connect(sexRow_, &account::RowButton::clicked, this, [this] { sexBtnClick(); });
  telRow_ = new account::RowButton(QStringLiteral("手机号"), card_, false);
  // The password row sits on the view below the card, not inside it.
  passwordRow_ = new account::RowButton(QStringLiteral("修改密码"), view());
  connect(passwordRow_, &account::RowButton::clicked, this, [this] { changePassWordClick(); });
  loginOutButton_ = filledButton(QStringLiteral("退出登录"), view(), 17, 23);
  loginOutButton_->setBackgroundColor(platform::style::destructive());
  loginOutButton_->addTarget([this] { loginOutBtnClick(); });
  layoutControls();
}

void UserInfoViewController::viewDidLayoutSubviews() {
  // Layout can be requested before viewDidLoad has built the controls; a non-null card marks that
  // they exist.
  if (card_) layoutControls();
}

void UserInfoViewController::layoutControls() {
  const int w = view()->width();
  card_->setGeometry(0, 12, w, kAvatarRow + 3 * kProfileRow);
  faceRow_->setGeometry(0, 0, w, kAvatarRow);
  nickNameRow_->setGeometry(0, kAvatarRow, w, kProfileRow);
  sexRow_->setGeometry(0, kAvatarRow + kProfileRow, w, kProfileRow);
  telRow_->setGeometry(0, kAvatarRow + 2 * kProfileRow, w, kProfileRow);
  // Card top 12 + height 232 + gap 16 puts this row at 260, ending at 312; the sign-out button at
  // 76 + 208 + 60 = 344 leaves 32 pixels between them.
  passwordRow_->setGeometry(0, 12 + kAvatarRow + 3 * kProfileRow + 16, w, kProfileRow);
  loginOutButton_->setGeometry(16, kAvatarRow + 4 * kProfileRow + 60, w - 32, 46);
}
