/*
 * Checks the animation helpers and the view properties they change. Inside a
 * ScopedInstantAnimations scope, every animation, nested ones included, ends at its final values
 * and calls its completion before the call returns. Without it, changes made in a block wait for
 * the animation, and a direct property change stops the animation where it is and reports it cut.
 * An animation whose widget is destroyed is dropped, and a block that changes nothing completes at
 * once. Frame animations keep the widget's size at every millisecond, and translation is applied
 * on top of the rest frame.
 */
#include "platform/Animator.h"
#include "platform/ViewProperties.h"

#include <gtest/gtest.h>

#include <set>

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

using namespace platform;

namespace {

// Flushes posted events, so that completions delivered through the event queue have run before the
// test checks them.
void runQueuedCalls() { QCoreApplication::sendPostedEvents(); }

TEST(AnimatorInstant, EveryKindJumpsToItsEndAndCompletesBeforeReturning) {
  // Instant mode holds only for this scope; the AnimatorLive tests assert it is off again, so it
  // must not outlive the test.
  ScopedInstantAnimations instant;
  QWidget parent;
  auto* w = new QWidget(&parent);
  setFrame(w, QRect(10, 20, 100, 50));
  std::vector<std::string> order;

  // The spring runs inside the outer block, so its completion must come first, and both must
  // report finished as true.
  Animator::animate(0.8, [&] {
    Animator::spring(0.8, 0, 1.0, 1.0, AnimationOptions{AnimationCurve::EaseInOut, true}, [&] {
      setTranslation(w, QPointF(300, 0));
    }, [&](bool finished) { order.push_back(finished ? "spring" : "spring-cut"); });
    setAlpha(w, 0.5);
  }, [&](bool finished) { order.push_back(finished ? "outer" : "outer-cut"); });

  EXPECT_EQ(order, (std::vector<std::string>{"spring", "outer"}));
  EXPECT_EQ(translation(w), QPointF(300, 0));
  EXPECT_EQ(w->pos(), QPoint(310, 20));     // drawn at frame + translation
  EXPECT_EQ(frame(w), QRect(10, 20, 100, 50));  // the rest frame is unchanged
  EXPECT_DOUBLE_EQ(alpha(w), 0.5);

  bool repeated = false;
  // Even with these large arguments, instant mode lands on the target rect and runs the completion
  // at once, so the test cannot hang.
  Animator::repeatFrame(w, QRect(190, 0, 300, 40), QRect(-300, 0, 300, 40), 8.8, 999999, [&] { repeated = true; });
  EXPECT_TRUE(repeated);
  EXPECT_EQ(w->geometry(), QRect(-300, 0, 300, 40));
}

TEST(AnimatorLive, ChangesWaitForTheAnimationAndABlockWithNothingCompletesAtOnce) {
  // Relies on the instant scope of the first test having ended; in live mode nothing jumps to its
  // end.
  ASSERT_FALSE(Animator::isInstant());
  QWidget w;
  std::vector<bool> done;
  Animator::animate(0.3, [&] { setTranslation(&w, QPointF(0, 100)); }, [&](bool f) { done.push_back(f); });
  EXPECT_EQ(translation(&w), QPointF());  // not yet: it animates from here
  EXPECT_TRUE(done.empty());
  setTranslation(&w, QPointF(0, 40));  // a direct change stops the animation where it is
  EXPECT_EQ(translation(&w), QPointF(0, 40));
  // After the flush, the cut animation has reported exactly once, with false.
  runQueuedCalls();
  EXPECT_EQ(done, std::vector<bool>{false});

  {
    QWidget doomed;
    Animator::animate(0.3, [&] { setAlpha(&doomed, 0.0); }, [&](bool f) { done.push_back(f); });
  }
  runQueuedCalls();
  EXPECT_EQ(done.size(), 1u);  // abandoned with its widget

  bool empty = false;
  // The block changes nothing, so the completion runs with true before animate returns, with no
  // flush needed.
  Animator::animate(0.3, [] {}, [&](bool finished) { empty = finished; });
  EXPECT_TRUE(empty);
}

// A frame that only moves keeps its size at every step, also where its edges
// cross zero (a marquee running out over the left edge): a label one point
// narrower than its text would cut its end off.
TEST(AnimatorLive, AMovingFrameKeepsItsSizeAtEveryStep) {
  ASSERT_FALSE(Animator::isInstant());
  struct Case {
    const char* name;
    QRect from, to;
    bool sweep;
  };
  const Case cases[] = {
      {"marquee out over the left edge", QRect(190, 0, 360, 40), QRect(-360, 0, 360, 40), false},
      {"odd width and distance", QRect(187, 3, 209, 40), QRect(-209, -7, 209, 40), false},
      {"sweep up and down", QRect(0, 7, 201, 3), QRect(0, -193, 201, 3), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget w;
    w.setGeometry(c.from);
    // Both calls hand back a QPointer to the animation that drives the frame; the loop steps it by
    // hand instead of leaving it to the event loop.
    QPointer<QAbstractAnimation> anim = c.sweep ? Animator::sweepFrame(&w, c.from, c.to, 0.5, 0)
                                                : Animator::repeatFrame(&w, c.from, c.to, 0.5, 0);
    ASSERT_TRUE(anim);
    std::set<int> widths, heights;
    // Collects the size at every millisecond into sets; a set with a single entry equal to the
    // start size means no step rounded the size differently, e.g. the 209-wide frame going from x
    // 187 to -209 stays 209 as it crosses zero.
    for (int ms = 0; ms < anim->duration(); ++ms) {
      anim->setCurrentTime(ms);
      widths.insert(w.width());
      heights.insert(w.height());
    }
    EXPECT_EQ(widths, std::set<int>{c.from.width()});
    EXPECT_EQ(heights, std::set<int>{c.from.height()});
    // Stops the animation before its widget is destroyed at the end of the iteration.
    anim->stop();
  }
}

TEST(ViewProperties, TranslationIsRelativeToTheRestFrameWhateverMovesIt) {
  QWidget parent;
  auto* w = new QWidget(&parent);
  w->setGeometry(0, 0, 375, 667);
  setTranslation(w, QPointF(300, 0));
  // The second translation replaces the first instead of adding to it, and the position lands on
  // whole pixels: -20.4 gives -20.
  setTranslation(w, QPointF(-20.4, 5));
  EXPECT_EQ(w->pos(), QPoint(-20, 5));
  setTranslation(w, QPointF());
  EXPECT_EQ(w->pos(), QPoint(0, 0));
  setUserInteractionEnabled(w, false);
  EXPECT_FALSE(isUserInteractionEnabled(w));
  // Full opacity leaves the widget with no graphics effect.
  setAlpha(w, 1.0);
  EXPECT_EQ(w->graphicsEffect(), nullptr);
}

}  // namespace
