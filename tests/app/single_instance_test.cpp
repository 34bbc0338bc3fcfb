// A second launch with an address hands it to the running application.
#include "app/SingleInstance.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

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
