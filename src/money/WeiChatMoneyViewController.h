#pragma once
// "提现": moves money from the wallet to the member's bound WeChat account.
// The amount is capped while it is typed at the largest the service allows;
// nothing more is checked here (an empty amount sends nothing, a zero or an
// over-long amount pasted in one edit goes to the service). The service
// pre-checks it (1059), the member confirms with an SMS code in the wallet's
// check-code pop-up, and the service withdraws (1058). Then the wallet below reloads
// and the bill list opens.
#include <QPointer>
#include <QString>

#include "money/WalletPayDetail.h"
#include "shell/BaseViewController.h"

class QLabel;
class QLineEdit;

namespace platform {
class Button;
}

class WeiChatMoneyViewController : public BaseViewController, public WalletPayOwner {
  Q_OBJECT
  // Read by the root container: no swipe back while the binding screen opened this one.
  Q_PROPERTY(platform::ViewController* center READ center)

 public:
  static constexpr const char* kTitle = "提现";

  // The leading decimal number of a text as a single-precision value (0 when
  // there is none), as the amount and the maximum are compared.
  static float leadingNumber(const QString& text);

  WeiChatMoneyViewController();
  ~WeiChatMoneyViewController() override;

  // Set by the opener before the push.
  void setNickNameString(const QString& v) { nickNameString_ = v; }
  void setTotalAmount(const QString& v) { totalAmount_ = v; }
  void setMaxString(const QString& v) { maxString_ = v; }
  void setLimitTimes(const QString& v) { limitTimes_ = v; }
  // The wallet, or the WeChat-binding phone screen: it decides the way back.
  void setCenter(platform::ViewController* center) { center_ = center; }
  QString nickNameString() const { return nickNameString_; }
  QString totalAmount() const { return totalAmount_; }
  QString maxString() const { return maxString_; }
  QString limitTimes() const { return limitTimes_; }
  platform::ViewController* center() const { return center_; }

  QLabel* nickNameLabel() const { return nickNameLabel_; }
  QLineEdit* moneyTF() const { return moneyTF_; }
  QLabel* labTip() const { return labTip_; }
  platform::Button* withdrawButton() const { return withdrawButton_; }
  platform::Button* agreementButton() const { return agreementButton_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void itemBackClick() override;

  // Actions.
  void tixianClick();
  void clickAgreement();
  void textFieldValueChange();
  // The pop-up's code: the withdrawal itself.
  void smsCallBack(const QString& code) override;

 private:
  bool fromBinding() const;
  void buildControls();

  QString nickNameString_, totalAmount_, maxString_, limitTimes_;
  QPointer<platform::ViewController> center_;
  QWidget* card_ = nullptr;
  QLabel* nickNameLabel_ = nullptr;
  QLineEdit* moneyTF_ = nullptr;
  QLabel* labTip_ = nullptr;
  platform::Button* withdrawButton_ = nullptr;
  platform::Button* agreementButton_ = nullptr;
};
