/*
 * Checks a NavigationController stack in a window: the order of lifecycle calls when screens are
 * pushed and popped, what the delegate is told, popped screens being deleted on a later event-loop
 * turn, what the navigation bar shows, the edge swipe back, and where focus goes when a screen
 * leaves. The fixtures make animations instant, so animated pushes and pops finish inside the
 * call. RecordingScreen writes its calls to a LifecycleLog, and the tests read them back with
 * take(). TearDown runs pending events so that deferred deletions happen before the fixture's
 * members are destroyed.
 */
#include "UiTestSupport.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ScreenEdgePanGestureRecognizer.h"
#include "platform/SyntheticTouch.h"
#include "platform/ViewProperties.h"
#include "platform/Window.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

using namespace platform;
using uitest::LifecycleLog;
using uitest::RecordingScreen;
namespace touch = platform::touch;

namespace {

// Keeps each screen the controller reports as shown, in the order reported, so a test can check
// the whole list or just its last entry.
class RecordingNavDelegate : public NavigationControllerDelegate {
 public:
  void didShowViewController(NavigationController&, ViewController* vc, bool) override { shown.push_back(vc); }
  std::vector<ViewController*> shown;
};

class NavigationTest : public ::testing::Test {
 protected:
  // Putting the stack on the window loads and shows the root. take() then clears those entries, so
  // each test's log starts empty.
  void SetUp() override {
    a = new RecordingScreen("A", log);
    nav = new NavigationController(a);
    nav->setDelegate(&delegate);
    window.setRootViewController(nav);
    log.take();
  }
  void TearDown() override { uitest::runPendingEvents(); }

  // Members are destroyed in reverse order of declaration, so the window goes first, while the log
  // and the delegate its screens report to still exist.
  ScopedInstantAnimations instant;
  LifecycleLog log;
  RecordingNavDelegate delegate;
  Window window;
  RecordingScreen* a = nullptr;
  NavigationController* nav = nullptr;
};

// Uses its own window, log and delegate, because the fixture's SetUp discards the root's first
// appearance, which is what this test checks.
TEST_F(NavigationTest, RootAppearsWithTheWindowAndIsAnnounced) {
  LifecycleLog fresh;
  Window w;
  auto* root = new RecordingScreen("R", fresh);
  auto* stack = new NavigationController(root);
  RecordingNavDelegate d;
  stack->setDelegate(&d);
  w.setRootViewController(stack);
  EXPECT_EQ(fresh.take(), "R.didLoad R.willAppear R.didAppear");
  EXPECT_EQ(d.shown, std::vector<ViewController*>{root});
  EXPECT_EQ(root->navigationController(), stack);
}

// The pushed screen must already count on the stack when it loads, which gives a size of 2 here.
// After that the appearance calls of the two screens interleave.
TEST_F(NavigationTest, PushLoadsWithTheScreenOnTheStackThenSwapsInOrder) {
  struct Probe : RecordingScreen {
    using RecordingScreen::RecordingScreen;
    void viewDidLoad() override {
      // navigationController() may be null if the view loads outside a stack; then the size is
      // recorded as 0.
      stackSizeAtLoad = navigationController() ? navigationController()->viewControllers().size() : 0;
      RecordingScreen::viewDidLoad();
    }
    std::size_t stackSizeAtLoad = 0;
  };
  auto* b = new Probe("B", log);
  nav->pushViewController(b, true);
  EXPECT_EQ(log.take(), "B.didLoad A.willDisappear B.willAppear A.didDisappear B.didAppear");
  EXPECT_EQ(b->stackSizeAtLoad, 2u);
  EXPECT_EQ(nav->topViewController(), b);
  EXPECT_EQ(delegate.shown.back(), b);
  EXPECT_TRUE(b->view()->isVisibleTo(nav->view()));
  EXPECT_FALSE(a->view()->isVisibleTo(nav->view()));
  // Content starts under the opaque bar... and under a translucent one at 0.
  nav->navigationBar()->setTranslucent(false);
  // With an opaque bar the content is moved down by exactly NavigationBar::kHeight.
  EXPECT_EQ(b->view()->mapTo(nav->view(), QPoint(0, 0)), QPoint(0, NavigationBar::kHeight));
  nav->navigationBar()->setTranslucent(true);
  EXPECT_EQ(b->view()->mapTo(nav->view(), QPoint(0, 0)), QPoint(0, 0));
}

// Popping hands back the screen that left and announces the root again. The popped screen is
// deleted only once pending events run, and the root itself can never be popped.
TEST_F(NavigationTest, PopReturnsTheScreenAndDeletesItOnALaterTurn) {
  auto* b = new RecordingScreen("B", log);
  nav->pushViewController(b, false);
  log.take();
  QPointer<ViewController> popped = nav->popViewController(true);
  EXPECT_EQ(popped, b);
  EXPECT_EQ(log.take(), "B.willDisappear A.willAppear B.didDisappear A.didAppear");
  EXPECT_EQ(nav->viewControllers(), std::vector<ViewController*>{a});
  EXPECT_EQ(delegate.shown.back(), a);
  ASSERT_TRUE(popped);  // still alive: it may be the caller
  uitest::runPendingEvents();
  EXPECT_FALSE(popped);
  EXPECT_EQ(log.take(), "B.deleted");
  EXPECT_EQ(nav->popViewController(false), nullptr);  // the root stays
}

// popToViewController returns the removed screens from bottom to top. Only the leaving top screen
// and the target get appearance calls, so C, skipped in between, logs nothing.
TEST_F(NavigationTest, PopToAndPopToRootSkipTheScreensInBetween) {
  auto* b = new RecordingScreen("B", log);
  auto* c = new RecordingScreen("C", log);
  auto* d = new RecordingScreen("D", log);
  for (auto* s : {b, c, d}) nav->pushViewController(s, false);
  log.take();

  auto removed = nav->popToViewController(b, true);
  EXPECT_EQ(removed, (std::vector<ViewController*>{c, d}));
  EXPECT_EQ(log.take(), "D.willDisappear B.willAppear D.didDisappear B.didAppear");

  auto* e = new RecordingScreen("E", log);
  nav->pushViewController(e, false);
  log.take();
  removed = nav->popToRootViewController(false);
  EXPECT_EQ(removed, (std::vector<ViewController*>{b, e}));
  EXPECT_EQ(log.take(), "E.willDisappear A.willAppear E.didDisappear A.didAppear");
  EXPECT_EQ(nav->topViewController(), a);
  // A screen that is not on the stack gives an empty result and leaves the stack as it was. It
  // lives on the test's stack, so the controller never deletes it.
  RecordingScreen stranger("stranger", log);
  EXPECT_TRUE(nav->popToViewController(&stranger, false).empty());
  uitest::runPendingEvents();
}

// Clicking the back button pops at once, but B is deleted only on a later turn. This lets the
// click finish before the screen and its bar items go away.
TEST_F(NavigationTest, AScreenMayPopItselfFromItsOwnBackButton) {
  auto* b = new RecordingScreen("B", log);
  nav->pushViewController(b, true);
  Button* back = nav->navigationBar()->backButton();
  ASSERT_NE(back, nullptr);
  back->click();
  EXPECT_EQ(nav->topViewController(), a);
  EXPECT_EQ(nav->navigationBar()->backButton(), nullptr);  // the root has none
  uitest::runPendingEvents();
}

// The bar takes the title, right view and title view from the top screen's navigationItem. The
// right view is owned by the item, so it is deleted together with the popped screen.
TEST_F(NavigationTest, BarShowsTheTopScreensItems) {
  auto* b = new RecordingScreen("B", log);
  b->setTitle(QStringLiteral("订单详情"));
  auto* right = new QWidget();
  right->resize(30, 30);
  b->navigationItem().setRightBarButtonItem(std::make_unique<BarButtonItem>(right));
  nav->pushViewController(b, false);
  NavigationBar* bar = nav->navigationBar();
  EXPECT_EQ(bar->titleText(), QStringLiteral("订单详情"));
  EXPECT_EQ(bar->rightView(), right);
  EXPECT_TRUE(right->isVisibleTo(bar));

  auto* title = new QWidget();
  title->resize(120, 40);
  b->navigationItem().setTitleView(title);
  EXPECT_EQ(bar->titleView(), title);
  // Centred means that the x position is half of what the bar's width leaves over after the title
  // view's width.
  EXPECT_EQ(title->x(), (bar->width() - title->width()) / 2);  // centred

  QPointer<QWidget> guard = right;
  nav->popViewController(false);
  EXPECT_EQ(bar->rightView(), nullptr);
  uitest::runPendingEvents();
  EXPECT_FALSE(guard);  // owned by the item, gone with its screen
}

// A second push of a screen already on the stack is ignored, so the stack stays as root plus b.
TEST_F(NavigationTest, PushingAScreenTwiceIsRefused) {
  auto* b = new RecordingScreen("B", log);
  nav->pushViewController(b, false);
  nav->pushViewController(b, false);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

// A stack that is not in a window changes without loading or showing anything. A screen popped
// from it is still deleted once pending events run.
TEST(NavigationOffScreen, StackChangesWithoutAppearanceCalls) {
  ScopedInstantAnimations instant;
  LifecycleLog log;
  NavigationController nav(new RecordingScreen("A", log));
  nav.pushViewController(new RecordingScreen("B", log), true);
  EXPECT_EQ(log.take(), "");  // nothing loads until the stack is shown
  EXPECT_EQ(nav.viewControllers().size(), 2u);
  nav.popViewController(false);
  uitest::runPendingEvents();
  EXPECT_EQ(log.take(), "B.deleted");
}

// Calling nav->view() loads only the top screen, so A never logs didLoad. Deleting the stack
// deletes its screens from the top down: B first, then A.
TEST(NavigationOwnership, DeletingTheStackDeletesItsScreens) {
  LifecycleLog log;
  auto* nav = new NavigationController(new RecordingScreen("A", log));
  nav->pushViewController(new RecordingScreen("B", log), false);
  nav->view();
  delete nav;
  EXPECT_EQ(log.take(), "B.didLoad B.deleted A.deleted");  // only the top screen's view was needed
}

// The swipe back of a navigation stack.
class InteractivePopTest : public ::testing::Test {
 protected:
  // Two plain screens are used, so there is a screen to go back to.
  void SetUp() override {
    nav = new NavigationController(new ViewController());
    window.setRootViewController(nav);
    nav->pushViewController(new ViewController(), false);
  }
  void TearDown() override { uitest::runPendingEvents(); }
  ScopedInstantAnimations instant;
  Window window;
  NavigationController* nav = nullptr;
};

// Drags of 75 points from x=5, and of 190 points from x=60, both leave the stack at two screens.
// The first also puts the top view's translation back to zero. A drag of 195 points from x=5 pops.
TEST_F(InteractivePopTest, EdgeSwipePastAThirdPops) {
  ScreenEdgePanGestureRecognizer* back = nav->interactivePopGestureRecognizer();
  ASSERT_TRUE(back->isEnabled());
  QWidget* top = nav->topViewController()->view();
  touch::drag(top, QPoint(5, 300), QPoint(80, 305));  // short: springs back
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_EQ(translation(top), QPointF());
  touch::drag(top, QPoint(60, 300), QPoint(250, 300));  // not from the edge
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  touch::drag(top, QPoint(5, 300), QPoint(200, 300));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// A swipe cannot begin while the recognizer is disabled, while its delegate refuses, or when the
// root is on top. Once begun and ended, the swipe pops.
TEST_F(InteractivePopTest, DisabledOrRefusedOrOnTheRootItDoesNothing) {
  ScreenEdgePanGestureRecognizer* back = nav->interactivePopGestureRecognizer();
  back->setEnabled(false);
  EXPECT_FALSE(back->simulateBegin(QPointF(5, 300)));
  back->setEnabled(true);

  struct Refuse : GestureRecognizerDelegate {
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
  } refuse;
  back->setDelegate(&refuse);
  EXPECT_FALSE(back->simulateBegin(QPointF(5, 300)));
  back->setDelegate(nullptr);

  ASSERT_TRUE(back->simulateBegin(QPointF(5, 300)));
  back->simulateEnd(QPointF(200, 0));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_FALSE(back->simulateBegin(QPointF(5, 300)));  // the root has nowhere to go back to
}

}  // namespace

namespace {

// A screen whose view holds one text field, as a form's remark box.
class NavigationFieldScreen : public ViewController {
 public:
  // The field exists only once the view has loaded, which happens when the screen is pushed onto a
  // stack that is shown.
  void viewDidLoad() override { field = new QLineEdit(view()); }
  QLineEdit* field = nullptr;
};

// When a screen is covered by a push, or leaves by a pop or a dismiss, focus goes to the window
// itself and never to a field on another screen. A newly shown window focuses no field.
TEST_F(NavigationTest, ALeavingScreenEndsItsEditingAndHandsTheFocusToNoOtherField) {
  window.show();
  window.activateWindow();
  auto* first = new NavigationFieldScreen();
  nav->pushViewController(first, false);
  first->field->setFocus();
  // Activation reaches the window through the event loop, so the test waits for it. Without an
  // active window, setFocus has no effect and the checks below would mean nothing.
  ASSERT_TRUE(testsupport::waitUntil([&] { return first->field->hasFocus(); }, 2000)) << "the window never became active";

  auto* second = new NavigationFieldScreen();
  nav->pushViewController(second, false);
  EXPECT_EQ(QApplication::focusWidget(), &window);
  EXPECT_FALSE(second->field->hasFocus());

  second->field->setFocus();
  // The pop happens while the second screen's field holds focus. After the deferred deletion,
  // focus must be on the window, not on the first screen's field underneath.
  nav->popViewController(false);
  uitest::runPendingEvents();
  EXPECT_EQ(QApplication::focusWidget(), &window) << "nor back to the screen underneath";

  first->field->setFocus();
  auto* shown = new NavigationFieldScreen();
  // Presenting covers the first screen just as a push does, so focus leaves the first screen's
  // field for the window. Dismissing does not give it back.
  first->presentViewController(shown, false);
  EXPECT_EQ(QApplication::focusWidget(), &window);
  shown->field->setFocus();
  first->dismissViewController(false);
  EXPECT_FALSE(first->field->hasFocus());

  // A window shown afresh edits nothing, though its screen has a field.
  Window fresh;
  // A screen set straight as a window's root, with no stack, also creates its field when it loads.
  auto* form = new NavigationFieldScreen();
  fresh.setRootViewController(form);
  fresh.show();
  fresh.activateWindow();
  ASSERT_TRUE(testsupport::waitUntil([&] { return fresh.isActiveWindow(); }, 2000));
  EXPECT_FALSE(form->field->hasFocus());
}

}  // namespace
