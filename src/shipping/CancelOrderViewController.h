#pragma once
// The sheet the order detail lays over itself before it cancels an order: it
// dims the screen behind, asks once more, and tells its owner when the member
// confirms. Cancelling is the owner's request; so is hiding the sheet after a
// confirmation. Dismissing hides the sheet and tells nobody.
#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"

class QLabel;

namespace platform {
class Button;
}

class CancelListDelegate {
 public:
  virtual ~CancelListDelegate() = default;
  virtual void clickCancel() = 0;
};

class CancelOrderViewController : public platform::ViewController {
  Q_OBJECT
 public:
  static constexpr const char* kQuestion = "确定要取消这个订单吗？";

  CancelListDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(CancelListDelegate* delegate) { delegate_ = delegate; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The dismiss control: hides the sheet only.
  void clickHide();
  // The confirm control: tells the delegate; the sheet stays until the owner hides it.
  void clickCancel();

  platform::Button* hideButton() const { return hideButton_; }
  platform::Button* cancelButton() const { return cancelButton_; }

 private:
  platform::WeakDelegate<CancelListDelegate> delegate_;
  QWidget* panel_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLabel* noteLabel_ = nullptr;
  platform::Button* hideButton_ = nullptr;
  platform::Button* cancelButton_ = nullptr;
};
