/*
 * Tests how screens are presented over the window and dismissed, and how the window's root and key
 * window are swapped. Each screen records its lifecycle callbacks in a shared LifecycleLog, and
 * take() returns what was recorded and clears it. Retired screens are deleted only when pending
 * events run, so tests run them before checking that a QPointer has gone null.
 */
#include "UiTestSupport.h"
#include "platform/Animator.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

using namespace platform;
using uitest::LifecycleLog;
using uitest::RecordingScreen;

namespace {

class PresentationTest : public ::testing::Test {
 protected:
  // Runs deletions the test left pending before the window and log members are destroyed.
  void TearDown() override { uitest::runPendingEvents(); }
  // Animations finish at once, so animated presents and dismisses have run their completion blocks
  // by the next line.
  ScopedInstantAnimations instant;
  LifecycleLog log;
  Window window;
};

TEST_F(PresentationTest, PresentCoversTheWindowAndDismissRestores) {
  auto* a = new RecordingScreen("A", log);
  auto* nav = new NavigationController(a);
  window.setRootViewController(nav);
  // Clears the root's own load and appear callbacks so only the presentation's show up next.
  log.take();

  auto* m = new RecordingScreen("M", log);
  bool presented = false;
  a->presentViewController(m, true, [&] { presented = true; });
  EXPECT_TRUE(presented);
  EXPECT_EQ(log.take(), "M.didLoad A.willDisappear M.willAppear A.didDisappear M.didAppear");
  // A screen inside a stack presents from the stack, as on the phone.
  EXPECT_EQ(m->presentingViewController(), nav);
  EXPECT_EQ(nav->presentedViewController(), m);
  EXPECT_EQ(m->view()->geometry(), window.rect());
  EXPECT_EQ(m->view()->parentWidget(), &window);

  // The pointer goes null only once M is deleted, which waits for pending events.
  QPointer<ViewController> guard = m;
  bool dismissed = false;
  m->dismissViewController(true, [&] { dismissed = true; });
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(log.take(), "M.willDisappear A.willAppear M.didDisappear A.didAppear");
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  uitest::runPendingEvents();
  EXPECT_FALSE(guard);
}

TEST_F(PresentationTest, SecondPresentationIsRefusedWithoutLeaking) {
  auto* root = new RecordingScreen("R", log);
  window.setRootViewController(root);
  root->presentViewController(new RecordingScreen("M1", log), false);
  QPointer<ViewController> second = new RecordingScreen("M2", log);
  root->presentViewController(second, false);
  uitest::runPendingEvents();
  // The refused screen is deleted, not leaked, once events run.
  EXPECT_FALSE(second);
  EXPECT_NE(root->presentedViewController(), nullptr);
}

TEST_F(PresentationTest, PresentedViewsStayBelowOverlays) {
  auto* root = new RecordingScreen("R", log);
  window.setRootViewController(root);
  auto* notice = new QWidget();
  window.addOverlay(notice);
  auto* m = new RecordingScreen("M", log);
  root->presentViewController(m, false);
  const auto kids = window.children();
  // Child order is stacking order: root below M, M below the overlay.
  EXPECT_LT(kids.indexOf(root->view()), kids.indexOf(m->view()));
  EXPECT_LT(kids.indexOf(m->view()), kids.indexOf(notice));
  EXPECT_EQ(window.overlays(), QList<QWidget*>{notice});
}

TEST_F(PresentationTest, ReplacingTheRootSwapsAppearanceAndRetiresTheOldRoot) {
  auto* guide = new RecordingScreen("G", log);
  window.setRootViewController(guide);
  EXPECT_EQ(log.take(), "G.didLoad G.willAppear G.didAppear");
  auto* home = new RecordingScreen("H", log);
  window.setRootViewController(home);
  // The new root loads and starts appearing before the old one disappears; its deletion comes
  // later.
  EXPECT_EQ(log.take(), "H.didLoad H.willAppear G.willDisappear G.didDisappear H.didAppear");
  EXPECT_EQ(window.rootViewController(), home);
  uitest::runPendingEvents();
  EXPECT_EQ(log.take(), "G.deleted");
}

TEST(WindowKey, TheLatestLiveWindowIsTheKeyWindow) {
  Window first;
  {
    Window second;
    EXPECT_EQ(Window::current(), &second);
    first.makeKeyAndVisible();
    EXPECT_EQ(Window::current(), &first);
    second.makeKeyAndVisible();
  }
  EXPECT_EQ(Window::current(), &first);
  EXPECT_EQ(first.size(), QSize(375, 667));
}

}  // namespace
