// The mouse wheel and the touchpad scroll a scroll view within its bounds,
// heard by its delegate as a drag, and what one view cannot use passes on to
// the views around it. Turns go through the window to the widget under the
// pointer, as a person's do, and the runs end at real timings.
#include "platform/PanGestureRecognizer.h"
#include "platform/Scheduler.h"
#include "platform/ScrollView.h"
#include "support/PersonTaps.h"
#include "support/RealTimings.h"

#include <gtest/gtest.h>

#include <QWheelEvent>

#include <string>
#include <vector>

using namespace platform;
using testsupport::kNotch;
using testsupport::letTimePass;

namespace {

constexpr double kNotchPoints = 3 * ScrollView::kWheelLinePoints;  // the desktop's three lines a notch
const int kRestMs = static_cast<int>(ScrollView::kWheelRest.count()) + 100;
const int kRestAndSettleMs = kRestMs + static_cast<int>(ScrollView::kSettleSeconds * 1000) + 200;

// What a delegate hears, runs of scrolls told once, with whether the view
// was dragging through them.
struct Heard : ScrollViewDelegate {
  std::vector<std::string> calls;
  void scrollViewWillBeginDragging(ScrollView&) override { calls.push_back("begin"); }
  void scrollViewDidScroll(ScrollView& s) override {
    const std::string entry = s.isDragging() ? "scroll" : "scroll (not dragging)";
    if (calls.empty() || calls.back() != entry) calls.push_back(entry);
  }
  void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) override {
    calls.push_back(willDecelerate ? "end, moving on" : "end");
  }
  void scrollViewDidEndDecelerating(ScrollView&) override { calls.push_back("rest"); }
  std::string take() {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : " | ") + c;
    calls.clear();
    return out;
  }
};

// The window: counts the turns that every view under the pointer passed on.
class Desk : public QWidget {
 public:
  int passedOn = 0;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    ++passedOn;
    event->ignore();
  }
};

// Fills a scroll view's content with row widgets, so that a turn lands on a
// row (the deepest widget) and reaches the view only by passing up.
void fillWithRows(ScrollView& view, QSize content) {
  view.setContentSize(content);
  for (int y = 0; y < content.height(); y += 40) {
    auto* row = new QWidget();
    row->setGeometry(0, y, content.width(), 40);
    view.addSubview(row);
  }
}

// A vertical list 320 x 480 over 1200 points of rows, holding on its left
// half an inner vertical list (200 high, 400 of rows) and a strip of three
// pages side by side.
class ScrollWheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk.resize(320, 480);
    outer->setGeometry(0, 0, 320, 480);
    fillWithRows(*outer, QSize(320, 1200));
    inner->setGeometry(0, 100, 160, 200);
    fillWithRows(*inner, QSize(160, 400));
    outer->addSubview(inner);
    strip->setGeometry(0, 320, 160, 150);
    strip->setPagingEnabled(true);
    strip->setBounces(false);
    fillWithRows(*strip, QSize(3 * 160, 150));
    outer->addSubview(strip);
    outer->setDelegate(&heardOuter);
    inner->setDelegate(&heardInner);
    strip->setDelegate(&heardStrip);
    desk.show();
  }
  // A turn over the right half of the window, where only the list's own rows lie.
  bool turn(QPoint angle, QPoint pixels = {}, QPoint at = QPoint(240, 40)) {
    return testsupport::wheelAt(desk, at, angle, pixels);
  }
  // Where a point of an inner view is in the window now.
  QPoint over(QWidget* view) const { return view->mapTo(&desk, QPoint(80, 60)); }

  testsupport::RealTimings realTimings;
  Desk desk;
  ScrollView* outer = new ScrollView(&desk);
  ScrollView* inner = new ScrollView();
  ScrollView* strip = new ScrollView();
  Heard heardOuter, heardInner, heardStrip;
};

TEST_F(ScrollWheelTest, NotchesAndTouchpadMovesScrollWithinTheBounds) {
  struct Case {
    const char* what;
    QPoint angle, pixels;
    double offset;  // after the turn
    bool taken;
  };
  const double end = 1200 - 480;
  const std::vector<Case> cases = {
      {"a notch down", {0, -kNotch}, {}, kNotchPoints, true},
      {"a touchpad's pixels, not its angle", {0, -40}, {0, -35}, kNotchPoints + 35, true},
      {"three notches up at once, stopping at the top", {0, 3 * kNotch}, {}, 0, true},
      {"a notch up at the top", {0, kNotch}, {}, 0, false},
      {"a fine wheel's eighth of a notch", {0, -15}, {}, kNotchPoints / 8, true},
      {"a sideways touchpad move on a list with no room sideways", {-30, 0}, {-30, 2}, kNotchPoints / 8, false},
      {"forty notches down, stopping at the end", {0, -40 * kNotch}, {}, end, true},
      {"a notch down at the end", {0, -kNotch}, {}, end, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int passedBefore = desk.passedOn;
    EXPECT_EQ(turn(c.angle, c.pixels), c.taken);
    EXPECT_DOUBLE_EQ(outer->contentOffset().y(), c.offset);
    EXPECT_EQ(outer->contentOffset().x(), 0);
    EXPECT_EQ(desk.passedOn - passedBefore, c.taken ? 0 : 1) << "what the list cannot use reaches the window";
  }
  // Notch by notch to the end: each one scrolls its three lines, never past the end.
  for (int i = 0; i < 30; ++i) turn({0, kNotch});
  EXPECT_EQ(outer->contentOffset().y(), 0);
  double before = 0;
  for (int i = 0; i < 30; ++i) {
    turn({0, -kNotch});
    EXPECT_DOUBLE_EQ(outer->contentOffset().y(), std::min(before + kNotchPoints, end)) << "notch " << i;
    before = outer->contentOffset().y();
  }
  EXPECT_EQ(outer->contentView()->pos(), QPoint(0, -static_cast<int>(end)));

  // A list whose scrolling is off passes every turn on.
  outer->setScrollEnabled(false);
  const int passedBefore = desk.passedOn;
  EXPECT_FALSE(turn({0, kNotch}));
  EXPECT_EQ(outer->contentOffset().y(), end);
  EXPECT_EQ(desk.passedOn - passedBefore, 1);
}

TEST_F(ScrollWheelTest, ARunOfTurnsIsHeardAsOneDragThatEndsWhenTheWheelRests) {
  for (int i = 0; i < 3; ++i) {
    turn({0, -kNotch});
    letTimePass(20);
  }
  EXPECT_EQ(heardOuter.take(), "begin | scroll");
  EXPECT_TRUE(outer->isDragging());
  letTimePass(kRestMs);
  EXPECT_EQ(heardOuter.take(), "end | rest") << "the finger lifts where the content stands";
  EXPECT_FALSE(outer->isDragging());
  EXPECT_DOUBLE_EQ(outer->contentOffset().y(), 3 * kNotchPoints);

  // A touchpad that says its movement ended ends the drag at once.
  turn({}, {0, -20});
  testsupport::wheelAt(desk, QPoint(240, 40), {}, {}, Qt::ScrollEnd);
  EXPECT_EQ(heardOuter.take(), "begin | scroll | end | rest");

  // A finger that takes hold during a run ends the run first.
  turn({0, kNotch});
  ASSERT_TRUE(outer->panGestureRecognizer()->simulateBegin(QPointF(100, 100)));
  outer->panGestureRecognizer()->simulateEnd(QPointF(0, 0));
  EXPECT_EQ(heardOuter.take(), "begin | scroll | end | rest | begin | end | rest");
  letTimePass(kRestMs);
  EXPECT_EQ(heardOuter.take(), "");
}

TEST_F(ScrollWheelTest, AnInnerListPassesOnWhatItCannotUse) {
  // Over the inner list: it scrolls, the outer stands still.
  EXPECT_TRUE(testsupport::wheelAt(desk, over(inner), {0, -kNotch}));
  EXPECT_DOUBLE_EQ(inner->contentOffset().y(), kNotchPoints);
  EXPECT_EQ(outer->contentOffset().y(), 0);
  // At its end it passes the turns on, and the outer list moves (and the inner one with it).
  for (int i = 0; i < 5; ++i) testsupport::wheelAt(desk, over(inner), {0, -kNotch});
  EXPECT_EQ(inner->contentOffset().y(), 200);
  EXPECT_DOUBLE_EQ(outer->contentOffset().y(), 2 * kNotchPoints) << "the two notches the inner list had no room for";
  EXPECT_EQ(desk.passedOn, 0);
  letTimePass(kRestMs);
  EXPECT_EQ(heardInner.take(), "begin | scroll | end | rest");
  EXPECT_EQ(heardOuter.take(), "begin | scroll | end | rest");

  // A notch up over the inner list scrolls the inner list first.
  const double outerAt = outer->contentOffset().y();
  testsupport::wheelAt(desk, over(inner), {0, kNotch});
  EXPECT_DOUBLE_EQ(inner->contentOffset().y(), 200 - kNotchPoints);
  EXPECT_EQ(outer->contentOffset().y(), outerAt);
}

TEST_F(ScrollWheelTest, ASidewaysStripPassesOnTheWheelAndTakesSidewaysMovesAPageAtATime) {
  outer->setContentOffset(QPointF(0, 200));
  // The wheel over the strip scrolls the list that holds it.
  EXPECT_TRUE(testsupport::wheelAt(desk, over(strip), {0, -kNotch}));
  EXPECT_DOUBLE_EQ(outer->contentOffset().y(), 200 + kNotchPoints);
  EXPECT_EQ(strip->contentOffset(), QPointF(0, 0));
  letTimePass(kRestMs);
  EXPECT_EQ(heardStrip.take(), "");

  // A touchpad's sideways moves: the strip follows, then settles on the next page.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(testsupport::wheelAt(desk, over(strip), {-30, 0}, {-30, 3}));
  EXPECT_EQ(strip->contentOffset(), QPointF(120, 0));
  letTimePass(kRestAndSettleMs);
  EXPECT_EQ(strip->contentOffset(), QPointF(160, 0));
  EXPECT_EQ(heardStrip.take(), "begin | scroll | end, moving on | scroll (not dragging) | rest");

  // However far it is pushed in one run, it moves one page on; at the last
  // page the pushes pass on.
  for (int i = 0; i < 20; ++i) testsupport::wheelAt(desk, over(strip), {-120, 0}, {-120, 0});
  EXPECT_EQ(strip->contentOffset(), QPointF(320, 0));
  letTimePass(kRestAndSettleMs);
  EXPECT_EQ(strip->contentOffset(), QPointF(320, 0));
  heardStrip.take();
  const int passedBefore = desk.passedOn;
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(testsupport::wheelAt(desk, over(strip), {-120, 0}, {-120, 0}));
  EXPECT_EQ(desk.passedOn - passedBefore, 20);
  EXPECT_EQ(heardStrip.take(), "");
  // A small move back settles back where it was.
  testsupport::wheelAt(desk, over(strip), {20, 0}, {20, 0});
  EXPECT_EQ(strip->contentOffset(), QPointF(300, 0));
  letTimePass(kRestAndSettleMs);
  EXPECT_EQ(strip->contentOffset(), QPointF(320, 0));
  EXPECT_EQ(heardStrip.take(), "begin | scroll | end, moving on | scroll (not dragging) | rest");
  EXPECT_DOUBLE_EQ(outer->contentOffset().y(), 200 + kNotchPoints) << "sideways moves never scrolled the list";
}

// A tilt wheel's or touchpad's sideways moves in quick succession: each run
// ends while the page it flipped to is still on its way, and the next one
// counts from that page, not from wherever the content has got to.
TEST_F(ScrollWheelTest, ARunThatCatchesAPageOnItsWayCountsFromThatPage) {
  platform::ManualScheduler clock;  // the wheel rests when told; the pages move at their real pace
  platform::ScopedScheduler scopedClock{clock};
  struct Case {
    const char* what;
    int first, second;  // touchpad pixels of each run (negative: towards later pages; 0: code moves it on)
    double from, to;
  };
  const std::vector<Case> cases = {
      {"two moves onwards", -30, -30, 0, 320},
      {"on and straight back", -30, 30, 160, 160},
      {"back and straight on again", 30, -30, 160, 160},
      {"back as soon as code set off to the next page", 0, 30, 160, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    strip->setContentOffset(QPointF(c.from, 0));
    for (int dx : {c.first, c.second}) {
      if (dx == 0) {
        strip->setContentOffset(QPointF(c.from + 160, 0), true);  // as a banner moves on by itself
        letTimePass(10);
        continue;
      }
      EXPECT_TRUE(testsupport::wheelAt(desk, over(strip), {dx, 0}, {dx, 0}));
      clock.advance(ScrollView::kWheelRest);  // the run ends; its page is on its way
    }
    letTimePass(kRestAndSettleMs);
    EXPECT_EQ(strip->contentOffset().x(), c.to);
  }
}

}  // namespace
