/*
 * Tests paging in a scroll view and taps on a page control. PagingTest is both fixture and the
 * scroll view's delegate: SetUp gives the view four 375-wide pages and registers the fixture. Each
 * reported scroll then recomputes the page control's page and adds to scrolls, and each rest after
 * a drag adds to rests.
 */
#include "platform/Animator.h"
#include "platform/PageControl.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/ScrollView.h"
#include "platform/SyntheticTouch.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class PagingTest : public ::testing::Test, public ScrollViewDelegate {
 protected:
  void SetUp() override {
    scroll.resize(375, 667);
    scroll.setContentSize(QSizeF(4 * 375, 0));
    scroll.setPagingEnabled(true);
    scroll.setDelegate(this);
    page.setNumberOfPages(4);
  }
  // What the guide does: the page under the middle of the view.
  void scrollViewDidScroll(ScrollView& s) override {
    ++scrolls;
    // The page under the view's middle: an offset of 187 plus half the width stays below 375,
    // giving page 0, while 188 reaches it, giving page 1.
    page.setCurrentPage(static_cast<int>((s.contentOffset().x() + s.width() / 2) / s.width()));
  }
  void scrollViewDidEndDecelerating(ScrollView&) override { ++rests; }

  ScopedInstantAnimations instant;
  ScrollView scroll;
  PageControl page;
  int scrolls = 0;
  int rests = 0;
};

TEST_F(PagingTest, ProgrammaticOffsetsReportEveryScroll) {
  struct Case {
    double x;
    int page;
  };
  for (const Case& c : {Case{187, 0}, Case{188, 1}, Case{375 * 3, 3}}) {
    scroll.setContentOffset(QPointF(c.x, 0));
    EXPECT_EQ(page.currentPage(), c.page) << c.x;
  }
  EXPECT_EQ(scrolls, 3);
  scroll.setContentOffset(QPointF(375 * 3, 0), true);  // no change: no report
  EXPECT_EQ(scrolls, 3);
  // The offset shows as the content view moved left by it, to -1125.
  EXPECT_EQ(scroll.contentView()->pos(), QPoint(-375 * 3, 0));
}

TEST_F(PagingTest, DragsSettleOnWholePagesAndNeverPastTheLast) {
  PanGestureRecognizer* pan = scroll.panGestureRecognizer();
  auto drag = [&](double dx) {
    // An ASSERT inside the lambda only returns from the lambda, so a failed begin skips the rest
    // of that drag.
    ASSERT_TRUE(pan->simulateBegin(QPointF(300, 300)));
    pan->simulateChange(QPointF(dx, 0));
    pan->simulateEnd(QPointF(dx, 0));
  };
  drag(-40);  // under 15 % of the width: back to page 0
  EXPECT_EQ(scroll.contentOffset(), QPointF(0, 0));
  // Each -120 drag passes 15 % of the width (56.25) and moves one page, but the offset stops at
  // the last page, 3. Each of the six drags, the first one included, ends in one rest.
  for (int i = 0; i < 5; ++i) drag(-120);
  EXPECT_EQ(scroll.contentOffset(), QPointF(375 * 3, 0));
  EXPECT_EQ(page.currentPage(), 3);
  EXPECT_EQ(rests, 6);

  // A real drag from a child page, and a vertical one that cannot scroll.
  auto* pageView = new QWidget();
  // The child sits at content x 1125, the last page, so touches on it start a drag from there.
  pageView->setGeometry(375 * 3, 0, 375, 667);
  scroll.addSubview(pageView);
  touch::drag(pageView, QPoint(200, 300), QPoint(100, 300));
  EXPECT_EQ(scroll.contentOffset(), QPointF(375 * 3, 0));
  touch::drag(pageView, QPoint(200, 300), QPoint(300, 300));
  EXPECT_EQ(scroll.contentOffset(), QPointF(375 * 2, 0));
  touch::drag(pageView, QPoint(200, 500), QPoint(200, 100));
  EXPECT_EQ(scroll.contentOffset(), QPointF(375 * 2, 0));
  // A vertical drag cannot move content that has no height, so the recognizer ends Failed and the
  // offset stays.
  EXPECT_EQ(pan->state(), GestureRecognizer::State::Failed);
}

TEST(PageControlTaps, MoveOnePageTowardsTheTapAndReportIt) {
  PageControl page;
  page.resize(120, 37);
  page.setNumberOfPages(3);
  int reported = -1;
  page.setOnValueChanged([&](int p) { reported = p; });
  // x 110 lies right of the middle of the 120-wide control, so the page moves forward one step, to
  // 1.
  touch::tap(&page, QPoint(110, 18));
  EXPECT_EQ(reported, 1);
  touch::tap(&page, QPoint(5, 18));
  touch::tap(&page, QPoint(5, 18));  // already on the first page
  EXPECT_EQ(page.currentPage(), 0);
  // A page past the end is clamped to the last one, 2.
  page.setCurrentPage(9);
  EXPECT_EQ(page.currentPage(), 2);
}

}  // namespace
