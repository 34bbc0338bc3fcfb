/*
 * Tests the short hints and the blocking progress overlays that a ViewController puts up. Hints go
 * into the window's overlays and are timed by a ManualScheduler, so clock.advance decides when
 * they go. Progress overlays are children of a given view, and hideHud takes down every one of
 * them. RequestInFlight objects take them all down once the last request ends. Removal is deferred
 * until pending events run, which is why tests run them before checking that widgets are gone.
 */
#include "UiTestSupport.h"
#include "platform/Animator.h"
#include "platform/ProgressHud.h"
#include "platform/RequestInFlight.h"
#include "platform/Scheduler.h"
#include "platform/ViewProperties.h"
#include "platform/ViewControllerHud.h"
#include "platform/Window.h"
#include "support/LogCapture.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include <memory>

using namespace platform;
using namespace std::chrono_literals;

namespace {

class HintTest : public ::testing::Test {
 protected:
  // Runs pending events so overlays queued for removal go before the window and screen members are
  // destroyed.
  void TearDown() override { uitest::runPendingEvents(); }
  // Only ProgressHud overlays that are still showing count, so a hint already hidden but not yet
  // removed is left out.
  std::vector<ProgressHud*> visibleHuds() const {
    std::vector<ProgressHud*> out;
    for (QWidget* w : window.overlays())
      if (auto* hud = qobject_cast<ProgressHud*>(w); hud && hud->isShowing()) out.push_back(hud);
    return out;
  }
  ScopedInstantAnimations instant;
  ManualScheduler clock;
  // Declared after clock because members are built in order and it needs clock to exist.
  ScopedScheduler scopedClock{clock};
  Window window;
  ViewController screen;
};

TEST_F(HintTest, SitsBelowTheCentreAndLetsTouchesThrough) {
  struct Case {
    double yOffset;
    double expectedCentreY;
  };
  // Without an offset the hint's centre is 180 below y 333.5; an offset of -60 raises it to 453.5.
  for (const Case& c : {Case{0, 333.5 + 180}, Case{-60, 333.5 + 120}}) {
    screen.showHint("密码修改成功", c.yOffset);
    ProgressHud* hud = visibleHuds().back();
    const QRectF box = hud->boxRect();
    EXPECT_NEAR(box.center().y(), c.expectedCentreY, 0.6);
    EXPECT_NEAR(box.center().x(), 187.5, 0.6);
    EXPECT_EQ(hud->labelText(), "密码修改成功");
    EXPECT_FALSE(isUserInteractionEnabled(hud));
  }
}

// The first hint appears at 0 ms and the second at 500 ms. At 1999 ms both still show, at 2000 ms
// only the second does, and at 2500 ms none do.
TEST_F(HintTest, TwoHintsAreTwoOverlaysEachGoneTwoSecondsAfterItAppeared) {
  screen.showHint("第一条");
  clock.advance(500ms);
  screen.showHint("第二条");
  EXPECT_EQ(visibleHuds().size(), 2u);
  clock.advance(1499ms);
  EXPECT_EQ(visibleHuds().size(), 2u);
  clock.advance(1ms);
  ASSERT_EQ(visibleHuds().size(), 1u);
  EXPECT_EQ(visibleHuds()[0]->labelText(), "第二条");
  clock.advance(500ms);
  EXPECT_TRUE(visibleHuds().empty());
  uitest::runPendingEvents();
  EXPECT_TRUE(window.overlays().isEmpty());  // removed, not only hidden
}

TEST_F(HintTest, EveryProgressOverlayOfAScreenGoesWhenItHides) {
  QWidget* view = screen.view();
  screen.showHudInView(view, "正在加载");
  // HUD() gives the screen's latest overlay; QPointer turns null once that widget is deleted.
  QPointer<ProgressHud> first = screen.HUD();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parentWidget(), view);
  EXPECT_TRUE(first->isShowing());
  EXPECT_EQ(first->geometry(), view->rect());

  screen.showHudInView(view, "正在提交");  // two requests overlap
  QPointer<ProgressHud> second = screen.HUD();
  EXPECT_NE(second.data(), first.data());
  EXPECT_TRUE(first->isShowing()) << "the previous one is not hidden";
  EXPECT_TRUE(hudShowing(screen));
  // A single hideHud hides both overlapping overlays, not just the latest one.
  screen.hideHud();  // the first reply
  EXPECT_FALSE(hudShowing(screen));
  EXPECT_FALSE(first && first->isShowing());
  EXPECT_FALSE(second && second->isShowing());
  screen.hideHud();  // the second: harmless
  uitest::runPendingEvents();
  EXPECT_FALSE(first || second) << "removed, not only hidden";
}

TEST_F(HintTest, AProgressOverlayStaysOnTopOfItsViewAndLetsTouchesPassOnceHiding) {
  QWidget* view = screen.view();
  view->resize(375, 667);
  view->show();
  screen.showHudInView(view, QString());
  auto* later = new QWidget(view);  // a view added while it shows
  later->setGeometry(view->rect());
  later->show();
  const QPoint centre = view->rect().center();
  EXPECT_EQ(view->childAt(centre), screen.HUD()) << "the overlay is not hidden under a later view";

  // With animations no longer instant, the hide below starts a fade instead of removing the
  // overlay at once.
  Animator::setInstant(false);  // the fade takes its time
  QPointer<ProgressHud> hud = screen.HUD();
  screen.hideHud();
  EXPECT_TRUE(hud && hud->isVisible()) << "still fading";
  // childAt skips the fading overlay, so it no longer takes touches even while it is visible.
  EXPECT_EQ(view->childAt(centre), later) << "touches pass while it fades";
  // Pending events are run in each poll so the removal queued after the fade can happen, for up to
  // 3000 ms.
  testsupport::waitUntil([&] {
    uitest::runPendingEvents();
    return hud.isNull();
  }, 3000);
  EXPECT_FALSE(hud) << "removed once faded";
}

// Two screens' overlays and a hint are up while two requests are in flight. Ending only the first
// leaves the overlays up. Destroying the second without end() also counts as its end and takes
// both overlays down, while the hint stays on its own timer.
TEST_F(HintTest, TheLastRequestEndingTakesDownEveryBlockingOverlay) {
  QWidget* view = screen.view();
  view->show();
  ViewController other;
  other.view()->show();
  screen.showHint("提示");
  screen.showHudInView(view, QString());
  other.showHudInView(other.view(), QString());
  {
    RequestInFlight first;
    auto second = std::make_unique<RequestInFlight>();
    first.end();
    EXPECT_TRUE(hudShowing(screen) && hudShowing(other)) << "a request is still on its way";
    second.reset();  // a request whose reply never came
  }
  EXPECT_FALSE(hudShowing(screen));
  EXPECT_FALSE(hudShowing(other));
  EXPECT_EQ(visibleHuds().size(), 1u) << "a hint goes by its own clock";
  EXPECT_EQ(RequestInFlight::count(), 0);
}

// With no current window the hint has nowhere to show and is only written to the log. A null view
// gives no overlay, and hideHud with nothing shown does no harm.
TEST(HintWithoutWindow, IsOnlyLogged) {
  ASSERT_EQ(Window::current(), nullptr);
  testsupport::LogCapture log;
  ViewController screen;
  screen.showHint("无窗口");
  screen.showHudInView(nullptr, "无视图");
  EXPECT_EQ(screen.HUD(), nullptr);
  EXPECT_FALSE(hudShowing(screen));
  screen.hideHud();
  EXPECT_TRUE(log.contains("hint (no window): 无窗口")) << log.text().toStdString();
}

}  // namespace
