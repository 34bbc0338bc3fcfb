#pragma once
// The window's root screen once the first-launch guide has been seen. It owns
// the application's one navigation stack (`mainNav`, rooted at the home
// screen) on a content layer, and the side menu on a layer underneath that is
// revealed by sliding the content to the right: by the home screen's menu
// button, or by dragging the content while only the home screen is on the
// stack. It also decides, for each screen the stack shows, whether the edge
// swipe-back works there.
#include "platform/GestureRecognizer.h"
#include "platform/NavigationController.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/BaseViewController.h"
#include "shell/LeftPageViewController.h"
#include "shell/MainPageViewController.h"

#include <QPointer>

namespace platform {
class PanGestureRecognizer;
}  // namespace platform

class MainViewController : public BaseViewController,
                           public platform::GestureRecognizerDelegate,
                           public platform::NavigationControllerDelegate {
  Q_OBJECT
 public:
  // Directions of a movement of the layers.
  static constexpr int kClose = 0;
  static constexpr int kOpen = 1;
  static constexpr float kMoveSeconds = 0.8f;
  // How far the content moves when the menu opens, as a share of the width.
  static constexpr double kOpenShare = 0.8;

  MainViewController();
  ~MainViewController() override;

  // The application delegate's root screen when it is the container (not
  // while the first-launch guide is the root); null otherwise.
  static MainViewController* current();

  void viewDidLoad() override;
  // The layers keep the frames they were given: nothing to lay out.
  void viewDidLayoutSubviews() override {}

  // The main navigation stack, owned by the container (null before the view loads).
  platform::NavigationController* mainNav() const override { return mainNav_; }
  MainPageViewController* mainPageVC() const { return mainPageVC_; }
  // The side menu with its view built: the container builds it once the
  // first frame is drawn (the content covers it whole until then), or here
  // when it is asked for first.
  LeftPageViewController* leftPageVC();
  QWidget* contentView() const { return contentView_; }
  QWidget* leftBackView() const { return leftBackView_; }
  QWidget* hidView() const { return hidView_; }
  platform::PanGestureRecognizer* panGestureRecognizer() const { return panGestureRecognizer_; }
  // Present only while the menu is open.
  platform::TapGestureRecognizer* tapGestureRecognizer() const { return tapGestureRecognizer_; }

  bool sideBarShowing() const { return sideBarShowing_; }
  double currentTranslate() const { return currentTranslate_; }
  double leftTranslate() const { return leftTranslate_; }
  // The distance a drag must cover to open the menu, or to close it again.
  int ContentMinOffset = 60;

  // kOpen brings the menu forward and opens it, kClose closes it; 0.8 seconds.
  void showSideBarControllerWithDirection(int direction);
  // Moves both layers to the rest position of `direction` with a spring.
  void moveAnimationWithDirection(int direction, float duration);
  void tapOnContentView();
  void contentViewAddTapGestures();
  void panInContentView(platform::GestureRecognizer& recognizer);

  // Gesture delegate: the drag on the content only while the home screen is
  // alone on the stack; every other recognizer (the stack's swipe-back) may begin.
  bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;
  // Stack delegate: switches the swipe-back on or off for the shown screen.
  void didShowViewController(platform::NavigationController& nav, platform::ViewController* vc,
                             bool animated) override;
  // Whether the edge swipe-back may pop `shown` (see the .cpp for the rules).
  static bool allowsSwipeBack(const platform::ViewController* shown);

 private:
  void navSetting();
  double width() const;
  void readTranslations();
  // Builds the menu's view under the content the first time; null once the menu is gone.
  QWidget* menuView();

  QPointer<platform::NavigationController> mainNav_;
  QPointer<MainPageViewController> mainPageVC_;
  QPointer<LeftPageViewController> leftPageVC_;
  QWidget* contentView_ = nullptr;
  QWidget* leftBackView_ = nullptr;
  QWidget* hidView_ = nullptr;
  bool sideBarShowing_ = false;
  double currentTranslate_ = 0;
  double leftTranslate_ = 0;
  platform::PanGestureRecognizer* panGestureRecognizer_ = nullptr;
  QPointer<platform::TapGestureRecognizer> tapGestureRecognizer_;
};
