/*
 * Implements the screen: a view made on first use, an appearance state that each begin and end
 * step passes down to the visible children, parent and child links that also set the QObject
 * parent, and modal presentation from the topmost ancestor. A screen that is removed goes through
 * retire, which deletes it on a later turn unless something has taken it in again. Presentation
 * and dismissal start the appearance steps at once and end them in the slide's completion, or
 * straight away when there is no animation.
 */
#include "platform/ViewController.h"

#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ProgressHud.h"
#include "platform/ViewProperties.h"
#include "platform/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace platform {

namespace {
// The length of both the present slide and the dismiss slide.
constexpr double kPresentationSeconds = 0.3;
}

ViewController::ViewController() = default;

ViewController::~ViewController() {
  // Every screen this one owns goes before its view, while what those screens
  // keep of their views (which may lie inside ours) is still there: the
  // children, the presented screen, and any screen a container is still
  // taking away (one sliding off a stack).
  const auto children = std::exchange(children_, {});
  for (const auto& child : children) delete child.data();
  delete presented_.data();
  const auto owned = findChildren<ViewController*>(Qt::FindDirectChildrenOnly);
  // Held as QPointers, a screen already deleted by an earlier delete here reads as null, and
  // deleting null does nothing.
  for (const QPointer<ViewController>& screen : std::vector<QPointer<ViewController>>(owned.begin(), owned.end()))
    delete screen.data();
  if (presenting_ && presenting_->presented_ == this) presenting_->presented_ = nullptr;
  if (parent_) {
    auto& siblings = parent_->children_;
    // Erases the entry so the parent keeps no null QPointer for this screen.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // The view goes last, after every screen that may keep widgets inside it.
  delete view_.data();
}

QWidget* ViewController::view() {
  // loadingView_ stops recursion: a loadView that calls view() gets null. viewDidLoad runs after
  // the flag is cleared, so it may call view() itself.
  if (!view_ && !loadingView_) {
    loadingView_ = true;
    loadView();
    // A loadView override that set no view falls back to the plain white one.
    if (!view_) ViewController::loadView();
    loadingView_ = false;
    viewDidLoad();
  }
  return view_;
}

void ViewController::setView(QWidget* v) {
  if (view_ == v) return;
  // deleteLater, because the old view may be in the middle of handling an event.
  if (view_) view_->deleteLater();
  view_ = v;
  // The filter turns each resize of the view into viewDidLayoutSubviews.
  if (v) v->installEventFilter(this);
}

void ViewController::loadView() {
  auto* v = new QWidget();
  v->setAutoFillBackground(true);
  QPalette pal = v->palette();
  pal.setColor(QPalette::Window, Qt::white);
  v->setPalette(pal);
  v->resize(mainScreenBounds().size());
  setView(v);
}

bool ViewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::Resize) viewDidLayoutSubviews();
  return QObject::eventFilter(watched, event);
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  if (appearing) {
    if (isVisible()) return;
    // The view is loaded first, so viewWillAppear can use it.
    view();
    appearance_ = Appearance::Appearing;
    appearanceAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (!isVisible()) return;
    appearance_ = Appearance::Disappearing;
    appearanceAnimated_ = animated;
    viewWillDisappear(animated);
  }
  // endAppearanceTransition takes the children list again. A child that became visible in between
  // gets an end with no begin, which its own state check ignores.
  for (ViewController* child : childrenForAppearance()) child->beginAppearanceTransition(appearing, animated);
  emit appearanceChanged();
}

void ViewController::endAppearanceTransition() {
  bool appeared;
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    appeared = true;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    appeared = false;
    viewDidDisappear(appearanceAnimated_);
  } else {
    // An end with no begin before it changes nothing and emits nothing.
    return;
  }
  for (ViewController* child : childrenForAppearance()) child->endAppearanceTransition();
  appearanceTransitionEnded(appeared);
  emit appearanceChanged();
}

std::vector<ViewController*> ViewController::childrenForAppearance() const {
  std::vector<ViewController*> out;
  for (const auto& child : children_)
    if (child && child->isViewLoaded() && !child->view_->isHidden()) out.push_back(child);
  return out;
}

void ViewController::setTitle(const QString& title) {
  title_ = title;
  navigationItem().setTitle(title);
}

NavigationItem& ViewController::navigationItem() {
  if (!navigationItem_) navigationItem_ = std::make_unique<NavigationItem>();
  return *navigationItem_;
}

NavigationController* ViewController::navigationController() const {
  // The search starts at the parent, so a navigation controller finds the stack enclosing it, not
  // itself.
  for (ViewController* p = parent_; p; p = p->parent_)
    if (auto* nav = qobject_cast<NavigationController*>(p)) return nav;
  return nullptr;
}

std::vector<ViewController*> ViewController::childViewControllers() const {
  std::vector<ViewController*> out;
  for (const auto& child : children_)
    if (child) out.push_back(child);
  return out;
}

void ViewController::addChildViewController(ViewController* child) {
  if (!child || child == this || child->parent_ == this) return;
  // Detached from any earlier parent first, so a screen is in only one children list.
  child->removeFromParentViewController();
  child->setParent(this);
  child->parent_ = this;
  children_.emplace_back(child);
}

void ViewController::removeFromParentViewController() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  setParent(nullptr);
}

void ViewController::retire() {
  setParent(nullptr);
  // From now on the screen alone owns its view: the window or the container
  // it was shown in may go before the deletion below (the window closing, the
  // root replaced), and would take the view, and every widget the screen keeps
  // a pointer to, with it. Hidden and parentless, the view waits with its
  // screen; whoever takes the screen in again puts the view where it belongs.
  if (view_ && view_->parentWidget()) {
    // Editing stops before the view is hidden and taken out.
    endEditing(view_);
    view_->hide();
    view_->setParent(nullptr);
  }
  // The QPointer means a screen deleted before the queued call runs is not deleted twice.
  QPointer<ViewController> self = this;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [self] {
        // Taken in again meanwhile (pushed again, made root...): keep it.
        if (self && !self->parent()) delete self.data();
      },
      Qt::QueuedConnection);
}

Window* ViewController::window() const {
  if (view_)
    if (auto* w = qobject_cast<Window*>(view_->window())) return w;
  // Used when the view is not loaded or its top-level widget is not a Window.
  return Window::current();
}

ViewController* ViewController::presentationRoot() {
  ViewController* host = this;
  while (host->parent_) host = host->parent_;
  return host;
}

void ViewController::presentViewController(ViewController* vc, bool animated, std::function<void()> completion) {
  if (!vc || vc == this) return;
  ViewController* host = presentationRoot();
  // One presentation per root. The refused screen is retired and, unless taken in, deleted on a
  // later turn.
  if (host->presented_) {
    qCWarning(lcPlatform) << "present refused: the screen is already presenting another";
    vc->retire();
    return;
  }
  Window* win = host->window();
  // The covered screen stops editing before the presented one loads (and may
  // ask for the keyboard itself).
  if (host->isViewLoaded()) endEditing(host->view());
  // The links are set before view() runs, so vc's loadView and viewDidLoad already see their
  // presenter.
  host->presented_ = vc;
  vc->presenting_ = host;
  vc->setParent(host);
  QWidget* v = vc->view();
  if (win) win->addPresentedView(v);
  else qCWarning(lcPlatform) << "present: no window to show the screen in";

  // The host disappears only if it was visible. The flag lets done, and later the dismissal, end
  // and undo exactly that.
  vc->hidPresenter_ = host->isVisible();
  if (vc->hidPresenter_) host->beginAppearanceTransition(false, animated);
  vc->beginAppearanceTransition(true, animated);
  QPointer<ViewController> guardHost = host, guardVc = vc;
  // Either screen may be deleted during the slide. The completion still runs.
  auto done = [guardHost, guardVc, completion = std::move(completion)](bool) {
    if (guardHost && guardVc && guardVc->hidPresenter_) guardHost->endAppearanceTransition();
    if (guardVc) guardVc->endAppearanceTransition();
    if (completion) completion();
  };
  if (animated && win) {
    // The view starts one window height below and slides up; in an 800-high window it starts at an
    // offset of 800.
    setTranslation(v, QPointF(0, win->height()));
    Animator::animate(kPresentationSeconds, [v] { setTranslation(v, QPointF(0, 0)); }, std::move(done));
  } else {
    // Without animation, or without a window, every callback runs before presentViewController
    // returns.
    done(true);
  }
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  if (!presented_) {
    // Called on the presented screen, this forwards to its presenter, which dismisses it.
    if (presenting_) presenting_->dismissViewController(animated, std::move(completion));
    return;
  }
  QPointer<ViewController> vc = presented_;
  // Whatever the dismissed screen presents goes with it.
  if (vc->presented_) vc->dismissViewController(false);
  if (vc->isViewLoaded()) endEditing(vc->view());

  const bool showHost = vc->hidPresenter_;
  vc->beginAppearanceTransition(false, animated);
  if (showHost) beginAppearanceTransition(true, animated);
  QPointer<ViewController> self = this;
  auto done = [self, vc, showHost, completion = std::move(completion)](bool) {
    if (vc) {
      if (vc->isViewLoaded()) vc->view()->hide();
      vc->endAppearanceTransition();
      vc->presenting_ = nullptr;
    }
    if (self) {
      if (self->presented_ == vc) self->presented_ = nullptr;
      if (showHost) self->endAppearanceTransition();
    }
    // Retired last, after the links are cleared, so the screen is deleted on a later turn.
    if (vc) vc->retire();
    if (completion) completion();
  };
  QWidget* v = vc->isViewLoaded() ? vc->view() : nullptr;
  if (animated && v) {
    const double h = v->height();
    // The view slides down by its own height. A screen whose view was never loaded is dismissed at
    // once.
    Animator::animate(kPresentationSeconds, [v, h] { setTranslation(v, QPointF(0, h)); }, std::move(done));
  } else {
    done(true);
  }
}

}  // namespace platform
