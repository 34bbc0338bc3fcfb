#include "UiTestSupport.h"
#include "platform/Animator.h"
#include "platform/ProgressHud.h"
#include "platform/Scheduler.h"
#include "platform/ViewProperties.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace platform;
using namespace std::chrono_literals;

namespace {

class HintTest : public ::testing::Test {
 protected:
  void TearDown() override { uitest::runPendingEvents(); }
  std::vector<ProgressHud*> visibleHuds() const {
    std::vector<ProgressHud*> out;
    for (QWidget* w : window.overlays())
      if (auto* hud = qobject_cast<ProgressHud*>(w); hud && hud->isShowing()) out.push_back(hud);
    return out;
  }
  ScopedInstantAnimations instant;
  ManualScheduler clock;
  ScopedScheduler scopedClock{clock};
  Window window;
  ViewController screen;
};

TEST_F(HintTest, SitsBelowTheCentreAndLetsTouchesThrough) {
  struct Case {
    double yOffset;
    double expectedCentreY;
  };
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

TEST_F(HintTest, ProgressOverlayBecomesTheScreensHudAndHides) {
  QWidget* view = screen.view();
  screen.showHudInView(view, "正在加载");
  QPointer<ProgressHud> first = screen.HUD();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parentWidget(), view);
  EXPECT_TRUE(first->isShowing());
  EXPECT_EQ(first->geometry(), view->rect());

  screen.showHudInView(view, "正在提交");
  EXPECT_NE(screen.HUD(), first.data());
  EXPECT_TRUE(first->isShowing());  // the previous one is left as it was
  screen.hideHud();
  EXPECT_FALSE(screen.HUD()->isShowing());
  EXPECT_TRUE(first->isShowing());
  screen.hideHud();  // again: harmless
}

TEST(HintWithoutWindow, IsOnlyLogged) {
  ViewController screen;
  screen.showHint("无窗口");
  screen.showHudInView(nullptr, "无视图");
  screen.hideHud();
  SUCCEED();
}

}  // namespace
