#pragma once
// The first-launch guide: four full-screen pages side by side in a paging
// scroll view, a page control and a skip button. Its one action stores
// "isfrirstapp" and has the application delegate choose the root screen again.
#include "platform/ScrollView.h"
#include "shell/BaseViewController.h"

namespace platform {
class Button;
class PageControl;
}  // namespace platform

class GuideViewController : public BaseViewController, public platform::ScrollViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kPageCount = 4;
  static constexpr const char* kSeenKey = "isfrirstapp";

  GuideViewController();
  ~GuideViewController() override;

  // Builds the controls; viewDidLoad arranges them.
  void loadView() override;
  void viewDidLoad() override;

  void scrollViewDidScroll(platform::ScrollView& scrollView) override;
  // Marks the guide as seen and hands over to the root container.
  void closeGuideVC();

  platform::ScrollView* scrollView() const { return scrollView_; }
  QWidget* view1() const { return pages_[0]; }
  QWidget* view2() const { return pages_[1]; }
  QWidget* view3() const { return pages_[2]; }
  QWidget* view4() const { return pages_[3]; }
  platform::PageControl* page() const { return page_; }
  platform::Button* tiaoguoBtn() const { return tiaoguoBtn_; }
  // The button on the last page that also closes the guide.
  platform::Button* startButton() const { return startButton_; }

 private:
  QWidget* makePage(int index);

  platform::ScrollView* scrollView_ = nullptr;
  QWidget* pages_[kPageCount] = {};
  platform::PageControl* page_ = nullptr;
  platform::Button* tiaoguoBtn_ = nullptr;
  platform::Button* startButton_ = nullptr;
};
