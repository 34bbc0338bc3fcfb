#pragma once
// "提现申请" (no screen of the application opens it): the amount and a
// mobile number in a scrolling form; applying shows the success page.
// Nothing is sent to the service.
#include "shell/BaseViewController.h"

class QLineEdit;

namespace platform {
class Button;
class ScrollView;
}  // namespace platform

class ApplyForViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "提现申请";

  ApplyForViewController();

  platform::ScrollView* scrollView() const { return scrollView_; }
  QWidget* backView() const { return backView_; }
  QLineEdit* moneyCountTF() const { return moneyCountTF_; }
  QLineEdit* telNumberTF() const { return telNumberTF_; }
  platform::Button* applyButton() const { return apply_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  bool textFieldShouldBeginEditing(QLineEdit* field);
  bool textFieldShouldEndEditing();
  void applyForNowClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  platform::ScrollView* scrollView_ = nullptr;
  QWidget* backView_ = nullptr;
  QLineEdit* moneyCountTF_ = nullptr;
  QLineEdit* telNumberTF_ = nullptr;
  platform::Button* apply_ = nullptr;
};
