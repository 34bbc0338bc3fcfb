#pragma once
// The message centre, reached from the home screen's message icon by a
// signed-in member: the parcel, system and bill messages, each with a badge of
// its unread count (1018, asked for on every appearance, so coming back from
// a list updates them), and the customer-service chat.
#include "platform/Json.h"
#include "shell/BaseViewController.h"

class QLabel;

namespace platform {
class Button;
}

class MessageCenterViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "消息中心";

  MessageCenterViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void kuaijianClick();
  void xitongClick();
  void paymentClick();
  void kefuClick();

  QLabel* orderNumLabel() const { return orderNumLabel_; }
  QLabel* sysNumLabel() const { return sysNumLabel_; }
  QLabel* paymentNum() const { return paymentNum_; }
  // The four entries in order: parcel, system, bill messages, customer service.
  platform::Button* entry(int index) const { return entries_[index]; }

 private:
  void buildEntries();  // MessageCenterViewControllerLayout.cpp
  void showCounts(const Json& counts);

  QWidget* card_ = nullptr;
  platform::Button* entries_[4] = {};
  QLabel* orderNumLabel_ = nullptr;
  QLabel* sysNumLabel_ = nullptr;
  QLabel* paymentNum_ = nullptr;
};
