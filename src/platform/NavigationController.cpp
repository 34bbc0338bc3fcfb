/*
 * Keeps a stack of screens under a navigation bar and shows the top one's view in a container
 * widget below the bar. Push, pop, pop-to, remove and replace all first settle any slide still
 * running and then change children_. Once the view is loaded, each hands the old and new top to
 * transition, which parents the views, starts the appearance calls, and either finishes at once or
 * stores its finish step in finishTransition_ until the slide ends. The edge-swipe recognizer
 * drives onInteractivePop, which moves the two top views by hand and then either pops or slides
 * back. Screens taken off the stack are detached and retired only when that finish step runs.
 */
#include "platform/NavigationController.h"

#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"
#include "platform/ScreenEdgePanGestureRecognizer.h"
#include "platform/ViewProperties.h"
#include "platform/Window.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace platform {

namespace {
// How far the screen underneath lags behind during a slide, as on the phone.
constexpr double kParallax = 0.3;

// The stack's own swipe-back: besides the edge and direction, it needs a
// screen to go back to and no transition under way.
class InteractivePopRecognizer final : public ScreenEdgePanGestureRecognizer {
 public:
  InteractivePopRecognizer(std::function<bool()> canPop, Action action)
      : ScreenEdgePanGestureRecognizer(std::move(action)), canPop_(std::move(canPop)) {}

 protected:
  // && short-circuits, so canPop_ is asked only once the base class has accepted the edge and
  // direction of the touch.
  bool shouldBeginTouch() const override { return ScreenEdgePanGestureRecognizer::shouldBeginTouch() && canPop_(); }

 private:
  std::function<bool()> canPop_;
};

// The palette colour alone does not paint: the Window role fills the widget only with
// setAutoFillBackground on.
void whiteBackground(QWidget* w) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, Qt::white);
  w->setPalette(pal);
}
}  // namespace

NavigationController::NavigationController(ViewController* root) {
  bar_ = new NavigationBar();
  // The swipe may begin only with a screen under the top one and no slide pending;
  // finishTransition_ is set exactly while an animated transition awaits its end.
  popGesture_ = new InteractivePopRecognizer(
      [this] { return children_.size() > 1 && !finishTransition_; },
      [this](GestureRecognizer&) { onInteractivePop(); });
  // Parented to the controller, the recognizer is destroyed with it through Qt's object tree.
  popGesture_->setParent(this);
  if (root) adopt(root);
}

NavigationController::~NavigationController() {
  // Top first, while the views they use are still there.
  auto stack = std::exchange(children_, {});
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) delete it->data();
  // Once loadView has put the bar under the root view, Qt deletes it with that widget; it is
  // deleted here only while it still has no parent.
  if (bar_ && !bar_->parent()) delete bar_;
}

// Detaches vc from any former parent, then makes this controller its QObject owner. The guarded
// entry turns null if the screen is deleted elsewhere.
void NavigationController::adopt(ViewController* vc) {
  vc->removeFromParentViewController();
  vc->setParent(this);
  vc->setParentViewController(this);
  children_.emplace_back(vc);
}

std::vector<ViewController*> NavigationController::viewControllers() const { return childViewControllers(); }

// Walks from the end so that a deleted top screen (a null entry) gives way to the next live one
// below; returns null only when no live entry remains.
ViewController* NavigationController::topViewController() const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if (*it) return *it;
  return nullptr;
}

ViewController* NavigationController::visibleViewController() const {
  ViewController* top = topViewController();
  // Only one level is followed: a screen presented by the top screen counts as visible, but a
  // chain of presentations does not.
  return top && top->presentedViewController() ? top->presentedViewController() : top;
}

NavigationBar* NavigationController::navigationBar() { return bar_; }

ScreenEdgePanGestureRecognizer* NavigationController::interactivePopGestureRecognizer() { return popGesture_; }

// Only the top screen's view is loaded and placed here; the other screens' views are loaded when
// transition or a swipe first needs them.
void NavigationController::loadView() {
  auto* v = new QWidget();
  whiteBackground(v);
  v->resize(mainScreenBounds().size());
  container_ = new QWidget(v);
  bar_->setParent(v);
  bar_->show();
  // contentRect depends on translucency, so a change of it lays the content out again.
  connect(bar_, &NavigationBar::translucencyChanged, this, &NavigationController::layoutContent);
  setView(v);
  addGestureRecognizer(v, popGesture_);
  if (ViewController* top = topViewController()) {
    QWidget* tv = top->view();
    tv->setParent(container_);
    tv->show();
  }
  showBarItemFor(topViewController());
  layoutContent();
}

// With an opaque, visible bar the content starts NavigationBar::kHeight below the top; with a
// hidden or translucent bar it covers the whole view. For example, a 390x844 view with a 44-pixel
// bar gives a rect from y=44 to the bottom.
QRect NavigationController::contentRect() const {
  const QRect all = view_ ? view_->rect() : mainScreenBounds();
  if (barHidden_ || bar_->isTranslucent()) return all;
  return all.adjusted(0, NavigationBar::kHeight, 0, 0);
}

void NavigationController::layoutContent() {
  // Before loadView has made container_ there is nothing to size.
  if (!container_) return;
  container_->setGeometry(contentRect());
  bar_->setGeometry(0, 0, view_->width(), NavigationBar::kHeight);
  bar_->setVisible(!barHidden_);
  bar_->raise();
  // Only views already sitting in container_ are sized, so screens that were never shown stay
  // unloaded.
  for (const auto& vc : children_)
    if (vc && vc->isViewLoaded() && vc->view()->parentWidget() == container_) setFrame(vc->view(), container_->rect());
}

void NavigationController::viewDidLayoutSubviews() { layoutContent(); }

// The animated flag is not used; the bar shows or hides at once.
void NavigationController::setNavigationBarHidden(bool hidden, bool) {
  barHidden_ = hidden;
  layoutContent();
}

// Names the one child that shares the stack's appearance changes: the top screen, and only once
// its view exists.
std::vector<ViewController*> NavigationController::childrenForAppearance() const {
  ViewController* top = topViewController();
  if (top && top->isViewLoaded()) return {top};
  return {};
}

void NavigationController::appearanceTransitionEnded(bool appeared) {
  // The stack shows its first screen when it first comes on screen.
  if (!appeared || announcedFirstShow_) return;
  // Set before the delegate is called, so that a later or reentrant appearance does not announce
  // the first screen again.
  announcedFirstShow_ = true;
  if (ViewController* top = topViewController())
    if (auto* d = delegate_.get()) d->didShowViewController(*this, top, false);
}

void NavigationController::showBarItemFor(ViewController* vc) {
  if (!vc) {
    bar_->showItem(nullptr, nullptr);
    return;
  }
  std::function<void()> back;
  // A back action is given only when a screen lies under vc; with a single screen the bar gets an
  // empty one.
  if (children_.size() > 1) back = [this] { popViewController(true); };
  bar_->showItem(&vc->navigationItem(), std::move(back));
}

void NavigationController::pushViewController(ViewController* vc, bool animated) {
  if (!vc) return;
  // A screen may appear only once in children_.
  if (std::find(children_.begin(), children_.end(), vc) != children_.end()) {
    qCWarning(lcPlatform) << "push refused: the screen is already on the stack";
    return;
  }
  // The running slide is finished first, so that from is the settled top.
  finishRunningTransition();
  ViewController* from = topViewController();
  adopt(vc);
  // Before the view is loaded the screen is only adopted; loadView shows it later.
  if (isViewLoaded()) transition(from, vc, true, animated, {});
}

ViewController* NavigationController::popViewController(bool animated) {
  if (children_.size() < 2) return nullptr;
  // Pops to the entry just under the top: with [A,B,C] that is B, popToViewController returns [C],
  // and C is returned. A null entry in that place also yields null.
  auto removed = popToViewController(children_[children_.size() - 2], animated);
  return removed.empty() ? nullptr : removed.back();
}

std::vector<ViewController*> NavigationController::popToViewController(ViewController* vc, bool animated) {
  finishRunningTransition();
  auto it = std::find(children_.begin(), children_.end(), vc);
  // An empty result when vc is null, not found, or already on top.
  if (!vc || it == children_.end() || it + 1 == children_.end()) return {};
  ViewController* from = topViewController();
  std::vector<ViewController*> removed;
  for (auto r = it + 1; r != children_.end(); ++r)
    if (*r) removed.push_back(*r);
  children_.erase(it + 1, children_.end());
  // With the view loaded, detaching and retiring the removed screens waits for transition's finish
  // step; otherwise it happens here at once.
  if (isViewLoaded()) {
    transition(from, vc, false, animated, removed);
  } else {
    for (ViewController* r : removed) {
      r->setParentViewController(nullptr);
      r->retire();
    }
  }
  return removed;
}

std::vector<ViewController*> NavigationController::popToRootViewController(bool animated) {
  if (children_.empty()) return {};
  // On a one-screen stack the root is already on top, so nothing is popped.
  return popToViewController(children_.front(), animated);
}

// Works on a copy of the list, and the root (front) is never removed. A vc lower down is erased
// from the copy and the stack is reset without animation; because the top stays the same,
// setViewControllers then runs no slide and only retires vc.
void NavigationController::removeViewController(ViewController* vc, bool animated) {
  std::vector<ViewController*> rest = viewControllers();
  const auto at = std::find(rest.begin(), rest.end(), vc);
  if (!vc || at == rest.end() || at == rest.begin()) return;
  if (vc == topViewController()) {
    popViewController(animated);
    return;
  }
  rest.erase(at);
  setViewControllers(rest, false);
}

void NavigationController::setViewControllers(const std::vector<ViewController*>& vcs, bool animated) {
  finishRunningTransition();
  ViewController* from = topViewController();
  std::vector<ViewController*> removed;
  for (const auto& old : children_)
    if (old && std::find(vcs.begin(), vcs.end(), old.data()) == vcs.end()) removed.push_back(old);
  // Sets the direction: a new top that was already on the stack comes in as a pop, any other as a
  // push. For example, replacing [A,B,C] with [A,B] removes C, and B slides back as in a pop.
  const bool wasOnStack = !vcs.empty() && std::find(children_.begin(), children_.end(), vcs.back()) != children_.end();
  children_.clear();
  for (ViewController* vc : vcs)
    if (vc) adopt(vc);
  ViewController* to = topViewController();
  // With no loaded view, or no change of top, there is no slide: the leaving screens lose focus
  // and are hidden, detached and retired at once.
  if (isViewLoaded() && to && to != from) {
    transition(from, to, !wasOnStack, animated, removed);
    return;
  }
  for (ViewController* r : removed) {
    if (r->isViewLoaded()) {
      endEditing(r->view());
      r->view()->hide();
    }
    r->setParentViewController(nullptr);
    r->retire();
  }
  showBarItemFor(to);
}

void NavigationController::transition(ViewController* from, ViewController* to, bool pushing, bool animated,
                                      std::vector<ViewController*> removed) {
  // The keyboard goes down as the slide begins; it stays with no field, and
  // the coming screen's own requests for it (viewDidLoad on) are kept.
  endEditing(view_);
  QWidget* toView = to->view();  // viewDidLoad runs with the screen already on the stack
  // The view is moved only when it is not already in the container.
  if (toView->parentWidget() != container_) toView->setParent(container_);
  setFrame(toView, container_->rect());
  QWidget* fromView = from && from->isViewLoaded() ? from->view() : nullptr;

  // Read once, so the appearance calls opened here are also closed in finish even if visibility
  // changes during the slide.
  const bool onScreen = isVisible();
  if (auto* d = delegate_.get()) d->willShowViewController(*this, to, animated);
  if (onScreen) {
    if (from) from->beginAppearanceTransition(false, animated);
    to->beginAppearanceTransition(true, animated);
  }
  showBarItemFor(to);
  toView->show();
  // In a pop the coming view lies under the leaving one, which slides off to reveal it; in a push
  // the coming view covers it.
  if (fromView && !pushing) toView->stackUnder(fromView);
  else toView->raise();

  // The guarded pointers let finish run after any of these objects has been deleted. ran limits
  // finish to a single run, whether it is called by the animation's end or by
  // finishRunningTransition.
  QPointer<NavigationController> self = this;
  QPointer<ViewController> guardFrom = from, guardTo = to;
  QPointer<QWidget> guardFromView = fromView, guardToView = toView;
  std::vector<QPointer<ViewController>> leaving(removed.begin(), removed.end());
  auto ran = std::make_shared<bool>(false);
  auto finish = [=]() {
    if (*ran || !self) return;
    *ran = true;
    self->finishTransition_ = nullptr;
    self->interactiveShowingPrevious_ = false;
    // Checked when finish runs, so a screen that is on top again by then stays visible.
    if (guardFromView && guardFrom != self->topViewController()) guardFromView->hide();
    if (guardFromView) setTranslation(guardFromView, QPointF());
    if (guardToView) setTranslation(guardToView, QPointF());
    setUserInteractionEnabled(self->container_, true);
    setUserInteractionEnabled(self->bar_, true);
    if (onScreen) {
      if (guardFrom) guardFrom->endAppearanceTransition();
      if (guardTo) guardTo->endAppearanceTransition();
    }
    for (const auto& r : leaving) {
      if (!r) continue;
      if (r->isViewLoaded()) r->view()->hide();
      r->setParentViewController(nullptr);
      r->retire();
    }
    if (auto* d = self->delegate_.get(); d && guardTo) d->didShowViewController(*self, guardTo, animated);
  };

  // No slide when not animated, with nothing to slide from, or while animations are instant: every
  // call completes before transition returns.
  if (!animated || !fromView || Animator::isInstant()) {
    finish();
    return;
  }
  finishTransition_ = finish;
  // Touches wait until the slide is over; the stack's own view takes them meanwhile.
  setUserInteractionEnabled(container_, false);
  setUserInteractionEnabled(bar_, false);
  // For example, with a 390-wide container a push starts the coming view at x=390 and ends the
  // leaving one at -117 (390 x 0.3); a pop starts the coming view at -117 and sends the leaving
  // one to 390.
  const double w = container_->width();
  if (pushing) setTranslation(toView, QPointF(w, 0));
  else if (!interactiveShowingPrevious_) setTranslation(toView, QPointF(-w * kParallax, 0));
  Animator::animate(kTransitionSeconds, [=] {
    setTranslation(toView, QPointF());
    setTranslation(fromView, QPointF(pushing ? -w * kParallax : w, 0));
  }, [finish](bool) { finish(); });
}

void NavigationController::finishRunningTransition() {
  if (!finishTransition_) return;
  // The step is taken out before it is called, so finish and any reentry see no pending
  // transition.
  auto finish = std::exchange(finishTransition_, nullptr);
  finish();
}

void NavigationController::onInteractivePop() {
  if (children_.size() < 2 || !container_) return;
  ViewController* top = topViewController();
  ViewController* previous = children_[children_.size() - 2];
  QWidget* topView = top->view();
  QWidget* previousView = previous->view();
  const double w = container_->width();
  // Began places the previous view under the top one at the parallax offset. Changed clamps the
  // drag t to 0..w and moves the top view by t and the previous view from -0.3w toward 0. For
  // example, with w=390 and t=195 the top view is at 195 and the previous one at -58.5.
  switch (popGesture_->state()) {
    case GestureRecognizer::State::Began:
      if (previousView->parentWidget() != container_) previousView->setParent(container_);
      setFrame(previousView, container_->rect());
      previousView->stackUnder(topView);
      previousView->show();
      setTranslation(previousView, QPointF(-w * kParallax, 0));
      interactiveShowingPrevious_ = true;
      break;
    case GestureRecognizer::State::Changed: {
      const double t = std::clamp(popGesture_->translationInView().x(), 0.0, w);
      setTranslation(topView, QPointF(t, 0));
      setTranslation(previousView, QPointF(-w * kParallax * (1.0 - t / w), 0));
      break;
    }
    case GestureRecognizer::State::Ended:
      // A release past a third of the width (130 of 390) pops through the normal animated
      // transition, which starts from the dragged positions; a shorter one falls through and
      // slides back.
      if (popGesture_->translationInView().x() > w / 3.0) {
        popViewController(true);
        break;
      }
      [[fallthrough]];
    case GestureRecognizer::State::Cancelled: {
      QPointer<QWidget> guardPrevious = previousView;
      QPointer<NavigationController> self = this;
      // The slide back takes 70% of the transition time, 0.21 s.
      Animator::animate(kTransitionSeconds * 0.7, [=] {
        setTranslation(topView, QPointF());
        setTranslation(previousView, QPointF(-w * kParallax, 0));
      }, [self, guardPrevious](bool) {
        if (!self || !guardPrevious) return;
        // The previous view is hidden only if it has not become the top screen meanwhile.
        if (self->topViewController() && guardPrevious != self->topViewController()->view()) {
          guardPrevious->hide();
          setTranslation(guardPrevious, QPointF());
        }
        self->interactiveShowingPrevious_ = false;
      });
      break;
    }
    default:
      break;
  }
}

}  // namespace platform
