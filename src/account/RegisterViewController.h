#pragma once
// One form in four modes: a new member registers with a mobile number, an SMS
// check code and a password (0); a WeChat (2) or QQ (1) account that signed
// in but is bound to no member registers a mobile number for itself; a
// member who forgot the password sets a new one (3). Registration and
// binding sign the new member in (1001) and return to the home screen;
// recovery (1003) returns to the sign-in screen.
//
// RegisterViewController.cpp holds the behaviour, RegisterViewControllerLayout.cpp
// the controls.
#include "platform/Json.h"
#include "shell/BaseViewController.h"
#include "shell/CodeCountdown.h"

#include <memory>
#include <string>

class QLabel;
class QLineEdit;

namespace platform {
class Button;
}

class RegisterViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kBadMobile = "请输入正确的手机号";
  static constexpr const char* kCodeMissing = "请输入验证码";
  static constexpr const char* kPasswordMissing = "请输入密码";
  static constexpr const char* kPasswordLength = "请输入6-18位密码";
  static constexpr const char* kNotAgreed = "请同意Velko用户协议";
  static constexpr const char* kRecovered = "设置成功，请重新登录";

  RegisterViewController();
  ~RegisterViewController() override;

  // Set before the view loads; any value but 0 to 3 counts as 0.
  void setRegtype(int regtype) { regtype_ = regtype; }
  int regtype() const { return regtype_; }
  void setOpenUID(const std::string& uid) { openUID_ = uid; }
  const std::string& openUID() const { return openUID_; }
  void setThreeLoginDic(const Json& reply) { threeLoginDic_ = reply; }
  const Json& threeLoginDic() const { return threeLoginDic_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // --- actions ------------------------------------------------------------------
  void yzmClick();
  void regClick();
  void showPassWordClick();
  void agreeBtnCLick();
  void xieyiBtnClick();
  // Lays the membership notice over the window once a member has registered.
  void testBtnClick();

  // --- controls -----------------------------------------------------------------
  QLineEdit* userNameTF() const { return userNameTF_; }
  QLineEdit* yzmTF() const { return yzmTF_; }
  QLineEdit* passWordTF() const { return passWordTF_; }
  platform::Button* nextBtn() const { return nextBtn_; }
  platform::Button* yzmBtn() const { return yzmBtn_; }
  platform::Button* agreeBtn() const { return agreeBtn_; }
  platform::Button* xieyiBtn() const { return xieyiBtn_; }
  QWidget* downView() const { return downView_; }
  const CodeCountdown& countdown() const { return *countdown_; }

 private:
  // RegisterViewControllerLayout.cpp
  void buildControls();
  void layoutControls();

  bool checksPass() const;
  void sendRegistration();
  void sendRecovery();

  int regtype_ = 0;
  std::string openUID_;
  Json threeLoginDic_ = Json::object();

  QWidget* form_ = nullptr;
  QLineEdit* userNameTF_ = nullptr;
  QLineEdit* yzmTF_ = nullptr;
  QLineEdit* passWordTF_ = nullptr;
  platform::Button* showPasswordButton_ = nullptr;
  platform::Button* yzmBtn_ = nullptr;
  platform::Button* nextBtn_ = nullptr;
  QWidget* downView_ = nullptr;
  platform::Button* agreeBtn_ = nullptr;
  QLabel* agreelabel1_ = nullptr;
  platform::Button* xieyiBtn_ = nullptr;
  std::unique_ptr<CodeCountdown> countdown_;
};
