#pragma once
// The payment-choice sheet over the order detail: online payment or a payment
// code. Its choices go to the delegate and leave the sheet where it is; only
// its own close button (and the owner) hides it.
#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"

class QLabel;

namespace platform {
class Button;
}

class PayListDelegate {
 public:
  virtual ~PayListDelegate() = default;
  virtual void clickPayOnline() = 0;
  virtual void clickZhifuma() = 0;
};

class PayListViewController : public platform::ViewController {
  Q_OBJECT
 public:
  PayListViewController();

  PayListDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(PayListDelegate* delegate) { delegate_ = delegate; }

  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The buttons' actions.
  void clickHide();
  void clickPayOnline();
  void clickZhifuma();

  platform::Button* payOnlineButton() const { return payOnlineButton_; }
  platform::Button* zhifumaButton() const { return zhifumaButton_; }
  platform::Button* hideButton() const { return hideButton_; }

 private:
  platform::WeakDelegate<PayListDelegate> delegate_;
  QWidget* sheet_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  platform::Button* payOnlineButton_ = nullptr;
  platform::Button* zhifumaButton_ = nullptr;
  platform::Button* hideButton_ = nullptr;
};
