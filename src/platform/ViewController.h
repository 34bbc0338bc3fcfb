#pragma once
// A screen, in the manner of the phone platform's view controller: a lazily
// created view, the appearance lifecycle, a navigation item, the navigation
// stack it is on, and modal presentation.
//
// Ownership: whoever holds a screen owns it (a navigation stack, a parent
// screen through addChildViewController, a window as its root, a presenting
// screen). Screens are created with plain `new` and handed over; one that is
// removed (popped, dismissed, replaced) is deleted on a later turn of the
// event loop (its view taken out of the window meanwhile), so a screen may pop
// or dismiss itself from its own action. A view goes only with its screen.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class NavigationController;
class NavigationItem;
class ProgressHud;
class Window;

class ViewController : public QObject {
  Q_OBJECT
 public:
  ViewController();
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // --- view -----------------------------------------------------------------
  // Created on first use by loadView, then viewDidLoad runs once.
  QWidget* view();
  bool isViewLoaded() const { return view_ != nullptr; }
  // For loadView overrides: the screen owns v from then on.
  void setView(QWidget* v);

  virtual void loadView();  // default: a plain white view
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool animated) {}
  virtual void viewDidAppear(bool animated) {}
  virtual void viewWillDisappear(bool animated) {}
  virtual void viewDidDisappear(bool animated) {}
  // After the view changed size (its children may need laying out).
  virtual void viewDidLayoutSubviews() {}

  // For containers: brackets an appearance change of this screen, which is
  // passed on to the children that are on screen with it. Calls that would
  // not change the state (appearing while visible...) are ignored.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  // True between viewWillAppear and viewWillDisappear.
  bool isVisible() const { return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared; }
  // True from viewDidAppear to viewWillDisappear: the screen is on top, not
  // sliding in or out, with no other screen pushed or presented over it.
  bool hasAppeared() const { return appearance_ == Appearance::Appeared; }

  // --- title and navigation ---------------------------------------------------
  QString title() const { return title_; }
  // Also the navigation item's title.
  void setTitle(const QString& title);
  NavigationItem& navigationItem();
  // The nearest navigation stack this screen is on (through its parents).
  NavigationController* navigationController() const;

  // --- containment ------------------------------------------------------------
  ViewController* parentViewController() const { return parent_; }
  std::vector<ViewController*> childViewControllers() const;
  // Takes ownership; the caller adds the child's view where it belongs.
  void addChildViewController(ViewController* child);
  // The parent gives up ownership: the caller (or the event loop, through
  // deleteLater) is responsible for this screen afterwards.
  void removeFromParentViewController();

  // --- modal presentation -----------------------------------------------------
  // Covers the whole window with vc (owned by the presenting screen until
  // dismissed). A screen already presenting refuses and deletes vc.
  void presentViewController(ViewController* vc, bool animated, std::function<void()> completion = {});
  // Dismisses what this screen presented or, when it presents nothing, itself.
  void dismissViewController(bool animated, std::function<void()> completion = {});
  ViewController* presentedViewController() const { return presented_; }
  ViewController* presentingViewController() const { return presenting_; }

  // The window showing this screen's view, else the key window.
  Window* window() const;

  // --- hint and progress overlays (ViewControllerHud.cpp) -----------------------
  // A text-only overlay on the key window that lets touches through: 10
  // points of margin, its centre 180 points (plus yOffset) below the window's
  // centre, hidden with animation and removed 2 seconds later.
  void showHint(const QString& text);
  void showHint(const QString& text, double yOffset);
  // A progress overlay with `hint` as its label over `view`; it becomes this
  // screen's HUD (a previous one stays up too: see ViewControllerHud.h).
  void showHudInView(QWidget* view, const QString& hint);
  // Hides every progress overlay this screen has shown, with animation.
  void hideHud();
  ProgressHud* HUD() const;

 signals:
  // After each step of the appearance (will or did appear, will or did
  // disappear), once the screen and its children have taken it.
  void appearanceChanged();

 protected:
  // The children that appear and disappear with this screen; by default those
  // whose views are loaded and not hidden.
  virtual std::vector<ViewController*> childrenForAppearance() const;
  // Runs after this screen (and its children) finished appearing or disappearing.
  virtual void appearanceTransitionEnded(bool appeared) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class NavigationController;
  friend class Window;
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

  void setParentViewController(ViewController* parent) { parent_ = parent; }
  // Deletes this screen on a later turn unless it has been taken in again.
  void retire();
  ViewController* presentationRoot();

  QPointer<QWidget> view_;
  bool loadingView_ = false;
  QString title_;
  std::unique_ptr<NavigationItem> navigationItem_;
  QPointer<ViewController> parent_;
  std::vector<QPointer<ViewController>> children_;
  QPointer<ViewController> presented_;
  QPointer<ViewController> presenting_;
  Appearance appearance_ = Appearance::Disappeared;
  bool appearanceAnimated_ = false;
  // Set on a presented screen when its presentation made the presenter disappear.
  bool hidPresenter_ = false;
  QPointer<ProgressHud> hud_;
};

}  // namespace platform
