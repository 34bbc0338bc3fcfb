#pragma once
// The confirmation before paying an order, laid over the order detail: a
// question on a dimmed backdrop with cancel and confirm. Cancel only hides
// it; confirm hides it and tells the delegate, which opens the payment.
#include "platform/WeakDelegate.h"
#include "shell/BaseViewController.h"

class QLabel;

namespace platform {
class Button;
}

class TipPayDelegate {
 public:
  virtual ~TipPayDelegate() = default;
  virtual void clickYes() = 0;
};

class TipPayViewController : public BaseViewController {
  Q_OBJECT
 public:
  TipPayViewController();

  TipPayDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(TipPayDelegate* delegate) { delegate_ = delegate; }

  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The buttons' actions.
  void clickCancel();
  void clickYes();

  platform::Button* cancelButton() const { return cancelButton_; }
  platform::Button* yesButton() const { return yesButton_; }

 private:
  platform::WeakDelegate<TipPayDelegate> delegate_;
  QWidget* panel_ = nullptr;
  QWidget* picture_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLabel* messageLabel_ = nullptr;
  platform::Button* cancelButton_ = nullptr;
  platform::Button* yesButton_ = nullptr;
};
