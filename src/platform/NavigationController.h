#pragma once
// A stack of screens under a navigation bar. The top screen's view fills the
// area below the bar (or the whole view under a translucent bar); the others
// wait, hidden. Pushing and popping call the screens' appearance methods in
// the phone's order: the new view is loaded (viewDidLoad, with the screen
// already on the stack), the leaving screen's viewWillDisappear, the coming
// one's viewWillAppear, then, once the transition is over,
// viewDidDisappear, viewDidAppear and the delegate's didShowViewController.
// While the stack itself is off screen, only the stack changes.
//
// Popped screens are deleted on a later turn of the event loop, so a screen
// may pop itself from its own action.
#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"

#include <QPointer>

#include <functional>
#include <vector>

namespace platform {

class NavigationBar;
class NavigationController;
class ScreenEdgePanGestureRecognizer;

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  virtual void willShowViewController(NavigationController& nav, ViewController* vc, bool animated) {}
  virtual void didShowViewController(NavigationController& nav, ViewController* vc, bool animated) {}
};

class NavigationController : public ViewController {
  Q_OBJECT
 public:
  static constexpr double kTransitionSeconds = 0.3;

  // Takes ownership of root (may be null: an empty stack).
  explicit NavigationController(ViewController* root = nullptr);
  ~NavigationController() override;

  // Takes ownership of vc. A screen already on the stack is refused.
  void pushViewController(ViewController* vc, bool animated);
  // The popped screen (deleted later), or null when only the root is left.
  ViewController* popViewController(bool animated);
  // Pops every screen above vc; nothing when vc is not on the stack.
  std::vector<ViewController*> popToViewController(ViewController* vc, bool animated);
  std::vector<ViewController*> popToRootViewController(bool animated);
  // Takes vc itself off the stack: popped when it is on top, otherwise taken
  // from under the screens opened over it meanwhile, which stay. Nothing when
  // vc is the root or not on the stack.
  void removeViewController(ViewController* vc, bool animated);
  // Replaces the whole stack; screens left out are deleted later.
  void setViewControllers(const std::vector<ViewController*>& vcs, bool animated);

  std::vector<ViewController*> viewControllers() const;
  ViewController* topViewController() const;
  ViewController* visibleViewController() const;

  NavigationBar* navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);

  void setDelegate(NavigationControllerDelegate* delegate) { delegate_ = delegate; }
  NavigationControllerDelegate* delegate() const { return delegate_.get(); }

  // The swipe back from the left edge; enabled by default. It pops the top
  // screen when released more than a third of the width to the right.
  ScreenEdgePanGestureRecognizer* interactivePopGestureRecognizer();

  void loadView() override;
  void viewDidLayoutSubviews() override;

 protected:
  std::vector<ViewController*> childrenForAppearance() const override;
  void appearanceTransitionEnded(bool appeared) override;

 private:
  void adopt(ViewController* vc);
  // Shows `to` in place of `from`, with the appearance calls and an optional
  // slide; `pushing` decides the direction.
  void transition(ViewController* from, ViewController* to, bool pushing, bool animated,
                  std::vector<ViewController*> removed);
  void finishRunningTransition();
  void showBarItemFor(ViewController* vc);
  void layoutContent();
  QRect contentRect() const;
  void onInteractivePop();

  std::vector<QPointer<ViewController>> stack_;
  NavigationBar* bar_ = nullptr;
  QWidget* container_ = nullptr;
  bool barHidden_ = false;
  WeakDelegate<NavigationControllerDelegate> delegate_;
  ScreenEdgePanGestureRecognizer* popGesture_ = nullptr;
  std::function<void()> finishTransition_;
  bool interactiveShowingPrevious_ = false;
  bool announcedFirstShow_ = false;
};

}  // namespace platform
