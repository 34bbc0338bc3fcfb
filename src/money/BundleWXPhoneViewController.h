#pragma once
// "微信绑定", second step: the member's own mobile number (not editable)
// confirmed with an SMS check code; then the open id is bound (1062), the
// withdrawal allowance asked for (1057) and the withdrawal screen opened, or
// the member is returned to the wallet with the reason why not.
#include <QString>

#include "shell/BaseViewController.h"
#include "shell/CodeCountdown.h"

class QLineEdit;

namespace platform {
class Button;
}

class BundleWXPhoneViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "微信绑定";

  BundleWXPhoneViewController();
  ~BundleWXPhoneViewController() override;

  // The member's WeChat open id; never shown or logged.
  QString wxCode() const { return wxCode_; }
  void setWxCode(const QString& value) { wxCode_ = value; }
  QString moneyString() const { return moneyString_; }
  void setMoneyString(const QString& value) { moneyString_ = value; }

  QLineEdit* phoneTF() const { return phoneTF_; }
  QLineEdit* yzmTF() const { return yzmTF_; }
  platform::Button* yzmBtn() const { return yzmBtn_; }
  platform::Button* nextBtn() const { return nextBtn_; }
  qint64 time() const { return countdown_ ? countdown_->time() : CodeCountdown::kStart; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Actions.
  void yzmBtnClick();
  void gotoNextClick();
  // Back to the wallet below; nothing when the stack holds none.
  void gotoBackToCenter();

 private:
  void askAllowance();

  QString wxCode_;
  QString moneyString_;
  QWidget* card_ = nullptr;
  QLineEdit* phoneTF_ = nullptr;
  QLineEdit* yzmTF_ = nullptr;
  platform::Button* yzmBtn_ = nullptr;
  platform::Button* nextBtn_ = nullptr;
  std::unique_ptr<CodeCountdown> countdown_;
};
