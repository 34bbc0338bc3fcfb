// A second launch with an address hands it to the running application; a
// caller that never ends its line is cut off.
#include "app/SingleInstance.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QLocalSocket>

TEST(SingleInstance, ASecondLaunchHandsItsAddressToTheRunningOne) {
  SingleInstance running;
  QStringList heard;
  ASSERT_TRUE(running.listen([&](const QString& message) { heard << message; }));
  const QString address =
      "vlk://safepay/?resultStatus=9000&result=partner%3D%222088%22%26success%3D%22true%22%26sign%3D%22ab%252B%22&memo=";
  SingleInstance second;
  EXPECT_TRUE(second.sendToRunning(address));
  ASSERT_TRUE(testsupport::waitUntil([&] { return !heard.isEmpty(); }, 5000));
  EXPECT_EQ(heard, QStringList{address});
}

TEST(SingleInstance, ACallerThatNeverEndsItsLineIsCutOff) {
  SingleInstance running;
  QStringList heard;
  ASSERT_TRUE(running.listen([&](const QString& message) { heard << message; }));

  QLocalSocket endless;
  endless.connectToServer(running.name());
  ASSERT_TRUE(endless.waitForConnected(2000));
  const QByteArray chunk(1024, 'x');
  bool cut = false;
  QObject::connect(&endless, &QLocalSocket::disconnected, [&] { cut = true; });
  // Far more than a message may hold, one piece at a time, never a line break.
  for (int i = 0; i < 256 && !cut; ++i) {
    endless.write(chunk);
    testsupport::waitUntil([&] { return endless.bytesToWrite() == 0 || cut; }, 2000);
  }
  testsupport::waitUntil([&] { return cut; }, 2000);
  EXPECT_TRUE(cut);
  EXPECT_TRUE(heard.isEmpty());

  // The channel still serves the next caller.
  SingleInstance second;
  EXPECT_TRUE(second.sendToRunning("vlk://next"));
  ASSERT_TRUE(testsupport::waitUntil([&] { return !heard.isEmpty(); }, 5000));
  EXPECT_EQ(heard, QStringList{"vlk://next"});
}
