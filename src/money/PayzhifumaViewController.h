#pragma once
// The pop-up that offers one payment code for paying: its amount, its number
// and its company, over a dimmed backdrop; confirming tells the list, which
// pays. It is the list's child screen, created once and shown and hidden.
#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"

class QLabel;

namespace platform {
class Button;
}

class zhifumaListDelegate {
 public:
  virtual ~zhifumaListDelegate() = default;
  // Pay with the chosen code.
  virtual void clickzhifuma() = 0;
};

class PayzhifumaViewController : public platform::ViewController {
  Q_OBJECT
 public:
  void loadView() override;
  void viewDidLayoutSubviews() override;

  void setDelegate(zhifumaListDelegate* delegate) { delegate_ = delegate; }

  // Actions.
  void clickHide();
  void clickzhifuma();

  QLabel* labMoney() const { return labMoney_; }
  QLabel* labZhifuma() const { return labZhifuma_; }
  QLabel* colorOfName() const { return colorOfName_; }
  platform::Button* payButton() const { return payButton_; }
  platform::Button* cancelButton() const { return cancelButton_; }

 private:
  platform::WeakDelegate<zhifumaListDelegate> delegate_;
  QWidget* panel_ = nullptr;
  QLabel* labMoney_ = nullptr;
  QLabel* labZhifuma_ = nullptr;
  QLabel* colorOfName_ = nullptr;
  platform::Button* payButton_ = nullptr;
  platform::Button* cancelButton_ = nullptr;
};
