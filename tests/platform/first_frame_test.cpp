// Work held back until the window's first frame: it runs once the window is
// on the screen, once only, and never for a window gone before its frame.
#include "platform/FirstFrame.h"

#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWindow>

TEST(FirstFrame, RunsOnceAfterTheWindowIsShownAndNeverForAWindowGoneFirst) {
  QWidget window;
  window.resize(200, 100);
  window.show();
  int runs = 0;
  bool exposedWhenRun = false;
  platform::runAfterFirstFrame(&window, [&] {
    ++runs;
    exposedWhenRun = window.windowHandle() && window.windowHandle()->isExposed();
  });
  EXPECT_EQ(runs, 0) << "never before the event loop turns";
  EXPECT_TRUE(testsupport::waitUntil([&] { return runs > 0; }, 5000));
  testsupport::waitUntil([] { return false; }, 100);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(exposedWhenRun);

  int late = 0;
  auto* gone = new QWidget();
  gone->show();
  platform::runAfterFirstFrame(gone, [&] { ++late; });
  delete gone;
  testsupport::waitUntil([] { return false; }, 200);
  EXPECT_EQ(late, 0);
}
