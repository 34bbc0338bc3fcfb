#pragma once
// The member's membership state, "Velko会员" (1050): not a member (price and
// term, "购买会员"), a member (days left, "查看购买时间") or expired ("续费会员"),
// with three feature texts. The action button buys, renews or shows the
// purchase dates; the bar's help button and the terms link open web pages.
// It loads once, and again when a purchase on the screen above completes.
#include "platform/Json.h"
#include "shell/BaseViewController.h"

#include <functional>

class QLabel;

namespace platform {
class Button;
}

class VIPStatusViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "Velko会员";
  static constexpr const char* kHelpImage = "icon_sy_grzx_VLhy_yw.png";

  VIPStatusViewController();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Sends 1050 (no overlay of its own); then, when given, hears the reply
  // once the screen shows it, and failed a refusal or no answer.
  void startRequest(std::function<void(const Json& status)> then = {}, std::function<void()> failed = {});
  // The service's own word on the member's membership (1050): finished gets
  // the payload; a refusal or no answer calls neither.
  static void requestMembershipStatus(std::function<void(const Json& status)> finished,
                                      std::function<void()> failed = {});
  void loadViewWithMemberState();

  // Actions.
  void rightBtnClick();  // help page
  void xieyiClick();     // purchase terms
  void nextbtnClick();   // the action button

  qint64 memberState() const { return memberState_; }
  const Json& dataDic() const { return dataDic_; }
  QLabel* topLabel() const { return topLabel_; }
  platform::Button* downBtn() const { return downBtn_; }
  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  QLabel* label3() const { return label3_; }
  platform::Button* xieyiButton() const { return xieyiBtn_; }

 private:
  void buildViews();
  void layoutViews();
  void openPage(const char* page);

  qint64 memberState_ = 0;
  Json dataDic_ = Json::object();

  QWidget* topImageBack_ = nullptr;
  QLabel* topLabel_ = nullptr;
  platform::Button* downBtn_ = nullptr;
  QWidget* featureCard_ = nullptr;
  QLabel* featureTitle_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  platform::Button* xieyiBtn_ = nullptr;
};
