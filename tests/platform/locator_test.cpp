// The desktop locator on whatever this machine offers: it answers once and
// within its bound, whether or not there is a position source.
#include "platform/Locator.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QObject>

namespace {

TEST(Locator, TheDesktopLocatorAlwaysAnswersOnceAndNeverHangs) {
  QObject context;
  int answers = 0;
  platform::LocateResult got;
  platform::Locator::instance().locate(&context, [&](const platform::LocateResult& result) {
    ++answers;
    got = result;
  });
  ASSERT_TRUE(testsupport::waitUntil([&] { return answers > 0; }, 20000));
  EXPECT_EQ(answers, 1);
  if (!platform::Locator::instance().locationServicesEnabled())
    EXPECT_EQ(got.outcome, platform::LocateResult::Outcome::LocationFailed);
}

TEST(Locator, AnAnswerForAContextThatIsGoneIsDropped) {
  int answers = 0;
  {
    QObject context;
    platform::Locator::instance().locate(&context, [&](const platform::LocateResult&) { ++answers; });
  }
  testsupport::waitUntil([] { return false; }, 300);
  EXPECT_EQ(answers, 0);
}

}  // namespace
