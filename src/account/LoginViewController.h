#pragma once
// Signs a member in, by mobile number and password or through WeChat or QQ:
// stores the member record (and announces it), logs the member into the
// instant-messaging service after a password sign-in, and returns to the
// screen that asked. It also leads to registration and password recovery,
// which complete a WeChat or QQ sign-in of an account not yet bound to a
// mobile number.
//
// LoginViewController.cpp holds the behaviour, LoginViewControllerLayout.cpp
// builds and arranges the controls.
#include "outside/SharingClient.h"
#include "platform/Json.h"
#include "shell/BaseViewController.h"

class QLabel;
class QLineEdit;

namespace platform {
class Button;
}

class LoginViewController : public BaseViewController {
  Q_OBJECT
 public:
  // The alerts of the password sign-in's checks, and of a third-party sign-in
  // that did not produce a user.
  static constexpr const char* kAccountMissing = "请输入账号";
  static constexpr const char* kPasswordMissing = "请输入密码";
  static constexpr const char* kCancelled = "取消操作";
  // Shown when the platform's sign-in cannot be reached from this machine at all.
  static constexpr const char* kPlatformUnavailable = "本机无法使用该平台登录";
  // Shown when the service accepts a sign-in but sends no member record.
  static constexpr const char* kNoMemberRecord = "登录失败,请稍后重试";

  LoginViewController();
  ~LoginViewController() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // --- actions ------------------------------------------------------------------
  void loginClick();
  void showPassWordClick();
  void registerClick();
  void forgetPassWordClick();
  void weixinLoginClick();
  void qqloginClick();

  // --- controls -----------------------------------------------------------------
  QLineEdit* userNameTF() const { return userNameTF_; }
  QLineEdit* passWordTF() const { return passWordTF_; }
  platform::Button* loginButton() const { return loginButton_; }
  platform::Button* showPasswordButton() const { return showPasswordButton_; }
  platform::Button* registerButton() const { return registerButton_; }
  platform::Button* forgetPasswordButton() const { return forgetPasswordButton_; }
  platform::Button* weixinButton() const { return weixinButton_; }
  platform::Button* qqButton() const { return qqButton_; }

 private:
  // LoginViewControllerLayout.cpp
  void buildControls();
  void layoutControls();

  void thirdPartySignIn(outside::SharePlatform platform);
  void sendThirdPartySignIn(outside::SharePlatform platform, const std::string& uid);
  void popSelf();

  QWidget* logo_ = nullptr;
  QLabel* slogan_ = nullptr;
  QWidget* form_ = nullptr;
  QLineEdit* userNameTF_ = nullptr;
  QLineEdit* passWordTF_ = nullptr;
  platform::Button* showPasswordButton_ = nullptr;
  platform::Button* loginButton_ = nullptr;
  platform::Button* registerButton_ = nullptr;
  platform::Button* forgetPasswordButton_ = nullptr;
  QWidget* otherWays_ = nullptr;
  platform::Button* weixinButton_ = nullptr;
  platform::Button* qqButton_ = nullptr;
  QLabel* weixinLabel_ = nullptr;
  QLabel* qqLabel_ = nullptr;
};
