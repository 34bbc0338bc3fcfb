#pragma once
// Share-to-earn, the screen of a paying member: how many people joined
// through the member and the reward earned (the share summary, 1012, loaded
// once), the cash-back rule, the member's own invitation code in a field that
// sends it (1008) whenever editing ends with six characters, the share panel
// with the member's link and its QR code, and the help page. Back always
// returns to the home screen; opened right after a membership purchase
// (notPush), the swipe back is off.
#include "platform/Json.h"
#include "shell/BaseViewController.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace platform {
class Button;
class ScrollView;
}  // namespace platform

class NewShareViewController : public BaseViewController {
  Q_OBJECT
  // Read by the root container, which knows this screen only by name.
  Q_PROPERTY(bool notPush READ notPush)
 public:
  static constexpr const char* kTitle = "分享赚钱";
  static constexpr const char* kWrongLength = "邀请码必须为6位";
  static constexpr int kCodeLength = 6;
  static constexpr int kMaxTyped = 8;
  static constexpr double kLift = 246;
  static constexpr double kScrollSeconds = 0.45;
  static constexpr int kContentHeight = 504;

  NewShareViewController();
  ~NewShareViewController() override;

  bool notPush() const { return notPush_; }
  // Set by the opener before the push.
  void setNotPush(bool notPush) { notPush_ = notPush; }
  // The share summary, once it has arrived.
  const Json& dataDic() const { return dataDic_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void itemBackClick() override;

  // Actions.
  void gotoShareClick();
  void gotoXiangqingClick();
  // Every editing event of the code field (its beginning, each change, its
  // end): at most eight characters, upper case.
  void textFieldValueChange();
  // The field's editing begins and ends.
  bool textFieldShouldBeginEditing();
  void textFieldDidEndEditing();
  // Fills the labels and the field from the summary.
  void loadDataWithDic();

  platform::ScrollView* scrollView() const { return scrollView_; }
  QWidget* centerView() const { return centerView_; }
  QLabel* topLabel() const { return topLabel_; }
  QLabel* infoLabel() const { return infoLabel_; }
  QLineEdit* shareNoTF() const { return shareNoTF_; }
  platform::Button* shareBtn() const { return shareBtn_; }
  platform::Button* helpBtn() const { return helpBtn_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildViews();
  void layoutViews();
  void loadSummary();
  // Scrolls the content to y; the animation belongs to owner.
  void scrollTo(double y, QObject* owner, std::function<void()> then = {});
  // Sends the code; the overlay and its hiding only while the screen lives.
  static void sendCode(QPointer<NewShareViewController> self, const QString& code);

  bool notPush_ = false;
  Json dataDic_;
  bool loadingSummary_ = false;

  platform::ScrollView* scrollView_ = nullptr;
  QWidget* centerView_ = nullptr;
  QWidget* banner_ = nullptr;
  QLabel* topLabel_ = nullptr;
  QLabel* infoLabel_ = nullptr;
  QLabel* shareNoLabel_ = nullptr;
  QLineEdit* shareNoTF_ = nullptr;
  platform::Button* shareBtn_ = nullptr;
  platform::Button* helpBtn_ = nullptr;
};
