#pragma once
// "微信绑定", first step: the member authorises this application in WeChat
// (the answer comes back through the application's return address, with the
// state this screen's request carried). Each "wxauthcallback" that arrives
// while the screen exists pushes the phone-confirmation step with the open id.
#include <QString>

#include "shell/BaseViewController.h"

namespace platform {
class Button;
struct Notification;
}  // namespace platform

class BundleWechatViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "微信绑定";
  static constexpr const char* kScope = "snsapi_userinfo";

  BundleWechatViewController();
  ~BundleWechatViewController() override;

  // The wallet balance as text, handed on.
  QString moneyString() const { return moneyString_; }
  void setMoneyString(const QString& value) { moneyString_ = value; }
  platform::Button* bundleButton() const { return bundleButton_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The bind button: asks WeChat for the authorisation.
  void clickBundle();
  // "wxauthcallback": userInfo "code" is the member's open id.
  void getMessage(const platform::Notification& notification);

 private:
  QString moneyString_;
  bool asked_ = false;  // an authorisation was asked for from here
  QWidget* card_ = nullptr;
  platform::Button* bundleButton_ = nullptr;
};
