// Work held back until the first frame: it runs after a shown window's first
// paint (where a zero-time single shot runs before it), on the next turn when
// no window waits for its first picture, and never for a context gone first.
#include "platform/AfterFirstFrame.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

class CountingWindow : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(AfterFirstFrame, WaitsForTheFirstPaintOfAShownWindow) {
  CountingWindow window;
  window.resize(375, 667);
  QObject context;
  // Asked for while the screen is being built, before the window shows, as
  // well as after.
  int paintsAtEarlyCall = -1, paintsAtZeroTimer = -1, paintsAtCall = -1;
  platform::afterFirstFrame(&context, [&] { paintsAtEarlyCall = window.paints; });
  window.show();
  QTimer::singleShot(0, &context, [&] { paintsAtZeroTimer = window.paints; });
  platform::afterFirstFrame(&context, [&] { paintsAtCall = window.paints; });
  EXPECT_EQ(paintsAtCall, -1) << "not inside the call";
  ASSERT_TRUE(testsupport::waitUntil([&] { return paintsAtCall >= 0 && paintsAtEarlyCall >= 0; }, 5000));
  EXPECT_EQ(paintsAtZeroTimer, 0) << "a zero-time single shot runs before the first frame";
  EXPECT_GE(paintsAtEarlyCall, 1);
  EXPECT_GE(paintsAtCall, 1);

  // Once the first frame is drawn, later calls only wait for the next turn.
  bool later = false;
  platform::afterFirstFrame(&context, [&] { later = true; });
  EXPECT_FALSE(later);
  QCoreApplication::processEvents();
  EXPECT_TRUE(later);
}

TEST(AfterFirstFrame, WithoutAWindowRunsOnTheNextTurnAndNeverForAContextGoneFirst) {
  bool ran = false, dropped = false;
  QObject context;
  auto gone = std::make_unique<QObject>();
  platform::afterFirstFrame(&context, [&] { ran = true; });
  platform::afterFirstFrame(gone.get(), [&] { dropped = true; });
  EXPECT_FALSE(ran);
  gone.reset();
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(dropped);

  CountingWindow window;
  window.show();
  auto leaving = std::make_unique<QObject>();
  platform::afterFirstFrame(leaving.get(), [&] { dropped = true; });
  // Calls run in the order they were asked for: once the one asked after
  // the dropped one has run, the dropped one's moment has passed.
  bool after = false;
  platform::afterFirstFrame(&context, [&] { after = true; });
  leaving.reset();
  ASSERT_TRUE(testsupport::waitUntil([&] { return window.paints > 0 && after; }, 5000));
  EXPECT_FALSE(dropped);
}

}  // namespace
