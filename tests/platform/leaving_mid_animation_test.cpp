// Views that go away while they still move, at real animation timings: what
// ran the movement ends with them and calls back into nothing that is gone.
#include "UiTestSupport.h"
#include "platform/ActionSheet.h"
#include "platform/Animator.h"
#include "platform/BannerView.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/Scheduler.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "support/RealTimings.h"

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QPointer>

#include <functional>

using namespace platform;
using testsupport::letTimePass;

namespace {

struct HeardScrolling : ScrollViewDelegate {
  int scrolled = 0, arrived = 0, rested = 0;
  void scrollViewDidScroll(ScrollView&) override { ++scrolled; }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override { ++arrived; }
  void scrollViewDidEndDecelerating(ScrollView&) override { ++rested; }
};

TEST(LeavingMidAnimation, AScrollViewDeletedWhileItMovesEndsWithoutCallingBack) {
  testsupport::RealTimings realTimings;
  struct Case {
    const char* what;
    std::function<void(ScrollView&)> start;
  };
  const Case cases[] = {
      {"an animated offset", [](ScrollView& s) { s.setContentOffset(QPointF(0, 600), true); }},
      {"settling back into range", [](ScrollView& s) {
         s.setContentOffset(QPointF(0, 1900));
         s.setContentInset(QMarginsF(0, 0, 0, 0));  // past the end: brought back, animated
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    HeardScrolling heard;
    auto* scroll = new ScrollView(&window);
    scroll->resize(320, 480);
    scroll->setContentSize(QSizeF(320, 2000));
    scroll->setDelegate(&heard);
    c.start(*scroll);
    letTimePass(100);
    ASSERT_GT(heard.scrolled, 0);  // it is on its way
    const int scrolledBefore = heard.scrolled;
    delete scroll;
    letTimePass(400);
    EXPECT_EQ(heard.scrolled, scrolledBefore);
    EXPECT_EQ(heard.arrived + heard.rested, 0);
  }
}

TEST(LeavingMidAnimation, ABannerDeletedMidSlideGoesQuietly) {
  testsupport::RealTimings realTimings;
  ManualScheduler clock;
  ScopedScheduler scopedClock{clock};
  ImageLoader pictures{[](const QUrl&, auto) {}};
  ScopedImageLoader scopedPictures{pictures};
  QWidget window;
  auto* banner = new BannerView(&window);
  banner->resize(375, 150);
  banner->setImageURLStringsGroup({QStringLiteral("http://host/a.jpg"), QStringLiteral("http://host/b.jpg")});
  const double rest = banner->scrollView()->contentOffset().x();
  clock.advance(std::chrono::milliseconds(static_cast<int>(BannerView::kDefaultInterval * 1000)));
  letTimePass(100);
  ASSERT_GT(banner->scrollView()->contentOffset().x(), rest);  // sliding to the next picture
  delete banner;
  letTimePass(400);
}

TEST(LeavingMidAnimation, AForeverSweepGoesWithItsWidgetWithoutCompleting) {
  testsupport::RealTimings realTimings;
  QWidget window;
  auto* line = new QWidget(&window);
  line->setGeometry(0, 0, 200, 2);
  int completed = 0;
  QPointer<QAbstractAnimation> sweep =
      Animator::sweepFrame(line, QRect(0, 0, 200, 2), QRect(0, 200, 200, 2), 0.5, 0, [&] { ++completed; });
  letTimePass(100);
  ASSERT_TRUE(sweep);
  delete line;
  letTimePass(100);
  EXPECT_FALSE(sweep);
  EXPECT_EQ(completed, 0);

  // Stopped while its widget lives, a forever sweep still completes.
  line = new QWidget(&window);
  sweep = Animator::sweepFrame(line, QRect(0, 0, 200, 2), QRect(0, 200, 200, 2), 0.5, 0, [&] { ++completed; });
  letTimePass(50);
  sweep->stop();
  EXPECT_EQ(completed, 1);
}

TEST(LeavingMidAnimation, AScreenPoppedWhileItsOverlaysFadeAndSpinGoesQuietly) {
  testsupport::RealTimings realTimings;
  struct Chooser : ViewController, ActionSheetDelegate {
    void clickedButtonAtIndex(ActionSheet&, int index) override { chosen.push_back(index); }
    std::vector<int> chosen;
  };
  uitest::LifecycleLog log;
  Window window;
  auto* nav = new NavigationController(new uitest::RecordingScreen("home", log));
  window.setRootViewController(nav);
  window.show();
  auto* screen = new Chooser();
  nav->pushViewController(screen, false);
  screen->showHudInView(screen->view(), QStringLiteral("加载中"));
  auto* sheet = new ActionSheet(QString(), screen, QStringLiteral("取消"), QString(), {QStringLiteral("拍照")});
  sheet->showInView(screen->view());
  QPointer<Chooser> gone = screen;
  letTimePass(50);  // the sheet fades in, the spinner turns
  nav->popViewController(true);
  // The pop slides for a third of a second; a busy machine may take longer to
  // run it, so wait for the screen to go rather than for a fixed time.
  for (int waited = 0; gone && waited < 5000; waited += 50) letTimePass(50);
  EXPECT_FALSE(gone);
  // The sheet belongs to the window and stays until a choice is made; its
  // delegate has gone, so the choice reaches nobody.
  ASSERT_EQ(ActionSheet::visibleSheets().size(), 1u);
  ActionSheet::visibleSheets().front()->tapButton(0);
  letTimePass(250);
  EXPECT_TRUE(ActionSheet::visibleSheets().empty());
}

}  // namespace
