/*
 * Tests gesture recognizers attached to widgets, driven by synthetic touches: taps and pans on a
 * descendant reach a recognizer on an ancestor, the deepest enabled recognizer takes a drag first,
 * and buttons keep their taps while a pan over them suppresses the click. SetUp builds a fresh
 * 300x300 root with a 200x200 child at (50,50). Recognizers are attached with addGestureRecognizer
 * and fed through touch::press/move/release, tap and drag, or the simulate* calls. Recorded
 * collects each action's state and pan translation so whole sequences can be compared.
 */
#include "platform/Button.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/SyntheticTouch.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/ViewProperties.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

using namespace platform;
namespace touch = platform::touch;

namespace {

// Both vectors grow together, one entry per action call, so index i of each belongs to the same
// call.
struct Recorded {
  std::vector<GestureRecognizer::State> states;
  std::vector<QPointF> translations;
};

class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.resize(300, 300);
    child = new QWidget(&root);
    child->setGeometry(50, 50, 200, 200);
  }
  PanGestureRecognizer* addPan(QWidget* on, Recorded& rec) {
    // rec is captured by reference, so it must stay alive for every touch that reaches this
    // recognizer.
    auto* pan = new PanGestureRecognizer([&rec](GestureRecognizer& g) {
      rec.states.push_back(g.state());
      rec.translations.push_back(static_cast<PanGestureRecognizer&>(g).translationInView());
    });
    addGestureRecognizer(on, pan);
    return pan;
  }
  QWidget root;
  QWidget* child = nullptr;
};

TEST_F(GestureTest, TapOnAChildWidgetReachesTheParentsRecognizer) {
  int taps = 0;
  QPointF where;
  auto* tap = new TapGestureRecognizer([&](GestureRecognizer& g) {
    ++taps;
    where = g.locationInView(&root);
  });
  addGestureRecognizer(&root, tap);
  auto* late = new QWidget(child);  // added after the recognizer: still seen
  late->setGeometry(10, 10, 50, 50);

  touch::tap(late, QPoint(5, 5));
  EXPECT_EQ(taps, 1);
  // (5,5) in late is (15,15) in child and (65,65) in root, since late sits at (10,10) and child at
  // (50,50).
  EXPECT_EQ(where, QPointF(65, 65));
  EXPECT_EQ(tap->state(), GestureRecognizer::State::Ended);

  touch::drag(late, QPoint(5, 5), QPoint(30, 5));  // moved too far: not a tap
  EXPECT_EQ(taps, 1);
}

TEST_F(GestureTest, PanBeginsOnlyPastTheThresholdAndReportsItsTranslation) {
  Recorded rec;
  addPan(&root, rec);
  touch::press(child, QPoint(10, 10));
  // The offset from the press is (8,4), about 8.9 points, so nothing begins yet.
  touch::move(child, QPoint(18, 14));  // under 10 points
  EXPECT_TRUE(rec.states.empty());
  touch::move(child, QPoint(40, 10));
  touch::move(child, QPoint(70, 20));
  touch::release(child, QPoint(70, 20));
  using S = GestureRecognizer::State;
  EXPECT_EQ(rec.states, (std::vector<S>{S::Began, S::Changed, S::Ended}));
  // The translation is the last point minus the press point: (70-10, 20-10) = (60,10).
  EXPECT_EQ(rec.translations.back(), QPointF(60, 10));
}

TEST_F(GestureTest, AButtonUnderAPanDoesNotClickButATapStillDoes) {
  Recorded rec;
  addPan(&root, rec);
  auto* button = new Button(child);
  button->setGeometry(0, 0, 100, 40);
  int clicks = 0;
  button->addTarget([&] { ++clicks; });

  // The drag passes the pan threshold, so the pan takes the touch even though the release lands
  // inside the 100x40 button.
  touch::drag(button, QPoint(10, 10), QPoint(80, 12));  // back inside the button when released
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isDown());
  EXPECT_EQ(rec.states.back(), GestureRecognizer::State::Ended);

  touch::tap(button);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GestureTest, ButtonsKeepTheirTapsFromAnEnclosingTapRecognizer) {
  int taps = 0;
  addGestureRecognizer(&root, new TapGestureRecognizer([&](GestureRecognizer&) { ++taps; }));
  auto* button = new Button(child);
  button->resize(80, 30);
  int clicks = 0;
  button->addTarget([&] { ++clicks; });
  touch::tap(button);
  EXPECT_EQ(clicks, 1);
  // The tap on the button is kept by the button; only a tap on child itself reaches root's tap
  // recognizer.
  EXPECT_EQ(taps, 0);
  touch::tap(child);
  EXPECT_EQ(taps, 1);
}

TEST_F(GestureTest, DeepestRecognizerWinsAndDisabledOrRefusedOnesStayQuiet) {
  Recorded outer, inner;
  addPan(&root, outer);
  PanGestureRecognizer* innerPan = addPan(child, inner);
  touch::drag(child, QPoint(10, 10), QPoint(60, 10));
  EXPECT_FALSE(inner.states.empty());
  EXPECT_TRUE(outer.states.empty());

  inner.states.clear();
  innerPan->setEnabled(false);
  touch::drag(child, QPoint(10, 10), QPoint(60, 10));
  EXPECT_TRUE(inner.states.empty());
  EXPECT_FALSE(outer.states.empty());

  struct Refuse : GestureRecognizerDelegate {
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
  } refuse;
  innerPan->setEnabled(true);
  innerPan->setDelegate(&refuse);
  // A delegate that refuses makes simulateBegin return false and leaves the recognizer Failed.
  EXPECT_FALSE(innerPan->simulateBegin(QPointF(5, 5)));
  EXPECT_EQ(innerPan->state(), GestureRecognizer::State::Failed);
}

TEST_F(GestureTest, TouchesPassThroughAWidgetWithoutUserInteraction) {
  int taps = 0;
  addGestureRecognizer(child, new TapGestureRecognizer([&](GestureRecognizer&) { ++taps; }));
  auto tapChildThroughTheWindow = [&] {
    // As the window would: the press goes to the widget under the point.
    QWidget* target = root.childAt(QPoint(100, 100));
    // The same route is used before and after interaction is turned off, so only that setting
    // changes the count.
    if (target) touch::tap(target, target->mapFrom(&root, QPoint(100, 100)));
  };
  tapChildThroughTheWindow();
  EXPECT_EQ(taps, 1);
  setUserInteractionEnabled(child, false);
  tapChildThroughTheWindow();
  EXPECT_EQ(taps, 1);
}

TEST_F(GestureTest, SimulatedPanDrivesTheActionAndDisablingCancelsIt) {
  Recorded rec;
  PanGestureRecognizer* pan = addPan(&root, rec);
  ASSERT_TRUE(pan->simulateBegin(QPointF(10, 10)));
  pan->simulateChange(QPointF(30, 0));
  pan->setEnabled(false);
  // Disabling already reported Cancelled, so later changes produce no call.
  pan->simulateChange(QPointF(40, 0));  // nothing: the gesture is over
  using S = GestureRecognizer::State;
  EXPECT_EQ(rec.states, (std::vector<S>{S::Began, S::Changed, S::Cancelled}));
  // Entry 1 is the Changed call, which reports the (30,0) passed to simulateChange.
  EXPECT_EQ(rec.translations[1], QPointF(30, 0));
}

}  // namespace
