#pragma once
// The pop-up that confirms a movement of wallet money with an SMS check code,
// laid over its owner's whole view. The member asks for a code (1013, sent to
// the member's mobile number), types it and confirms; the pop-up hands the
// code to its owner (smsCallBack) and closes. The owner, not the pop-up,
// sends the request that moves the money. In withdrawal mode (setTopString)
// the heading and the confirm button say so and the code is asked for a
// withdrawal.
//
// The resend countdown is tied to the pop-up: closing it (or its owner's view
// going away) ends the countdown with it.
#include "platform/WeakDelegate.h"

#include <QWidget>

#include <memory>

class CodeCountdown;

class QLabel;
class QLineEdit;

namespace platform {
class Button;
}

// Whoever opens the pop-up and receives the typed code.
class WalletPayOwner {
 public:
  virtual ~WalletPayOwner() = default;
  virtual void smsCallBack(const QString& code) = 0;
};

class WalletPayDetail : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCodeLength = 5;
  static constexpr int kLiftWhileEditing = -110;

  // Creates the pop-up over ownerView (its whole size, following it), with
  // owner as payonline and `price` in priceNumberLabel, and shows it.
  static WalletPayDetail* showOver(QWidget* ownerView, WalletPayOwner* owner, const QString& price);

  explicit WalletPayDetail(QWidget* parent = nullptr);
  ~WalletPayDetail() override;

  WalletPayOwner* payonline() const { return payonline_.get(); }
  void setPayonline(WalletPayOwner* owner) { payonline_ = owner; }
  // The amount shown, as plain text.
  void setPrice(const QString& price);
  // Withdrawal mode: heading "微信提现", confirm "确认提现", code type "4".
  void setTopString();

  qint64 time() const;
  bool issend() const { return issend_; }
  bool isWeiChat() const { return isWeiChat_; }
  // Vertical offset of the central box from the middle of the pop-up.
  int centerViewY() const { return centerViewY_; }

  QLabel* priceNumberLabel() const { return priceNumberLabel_; }
  QWidget* kuangView() const { return kuangView_; }
  QLineEdit* textField() const { return textField_; }
  platform::Button* yzmBtn() const { return yzmBtn_; }
  QLabel* topLabel() const { return topLabel_; }
  platform::Button* bigBtn() const { return bigBtn_; }
  platform::Button* closeButton() const { return closeButton_; }

  // Actions.
  void sendSMS();           // asks for a code (1013)
  void gotoNextBtnClick();  // confirms
  void closeSlefClick();    // closes; the owner is not told
  void hidBtnClick();       // hides the keyboard

  // The code field's delegate.
  bool textFieldShouldReturn();
  bool textFieldShouldBeginEditing();
  bool textFieldShouldEndEditing();
  void textFieldValueChange();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildViews();
  void layoutViews();

  platform::WeakDelegate<WalletPayOwner> payonline_;
  bool issend_ = false;
  bool isWeiChat_ = false;
  int centerViewY_ = 0;
  std::unique_ptr<CodeCountdown> countdown_;

  QWidget* hidBtn_ = nullptr;
  QWidget* box_ = nullptr;
  QLabel* topLabel_ = nullptr;
  platform::Button* closeButton_ = nullptr;
  QLabel* priceNumberLabel_ = nullptr;
  QLabel* hintLabel_ = nullptr;
  QWidget* kuangView_ = nullptr;
  QLineEdit* textField_ = nullptr;
  platform::Button* yzmBtn_ = nullptr;
  platform::Button* bigBtn_ = nullptr;
};
