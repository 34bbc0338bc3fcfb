// The desktop locator on whatever this machine offers: it answers once and
// within its bound, whether or not there is a position source. Without its
// module, location services are off.
#include "platform/LocationModule.h"
#include "platform/Locator.h"
#include "support/AbsentModule.h"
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
  // A failure is one the address form can tell the member about: location
  // services count as off (a machine with a position plugin but no position
  // service behind it, for one).
  EXPECT_EQ(got.outcome == platform::LocateResult::Outcome::LocationFailed,
            !platform::Locator::instance().locationServicesEnabled())
      << got.error.toStdString();
}

TEST(Locator, AnAnswerForAContextThatIsGoneIsDropped) {
  int answers = 0;
  {
    QObject context;
    platform::Locator::instance().locate(&context, [&](const platform::LocateResult&) { ++answers; });
  }
  // The same question asked afterwards by a context that lives: once it has
  // its answer, the first would have had one too.
  QObject living;
  bool later = false;
  platform::Locator::instance().locate(&living, [&](const platform::LocateResult&) { later = true; });
  ASSERT_TRUE(testsupport::waitUntil([&] { return later; }, 20000));
  EXPECT_EQ(answers, 0);
}

TEST(Locator, WithoutItsModuleLocationIsOffAndEveryLocateFailsOnceSayingWhy) {
  testsupport::AbsentModuleFolders absent(platform::LocationModule::fileName());
  for (const auto& c : absent.cases()) {
    SCOPED_TRACE(c.what());
    platform::LocationModule module({c.folder});
    const std::unique_ptr<platform::Locator> locator = module.createLocator();
    EXPECT_FALSE(locator->locationServicesEnabled());
    QObject context;
    int answers = 0;
    platform::LocateResult got;
    locator->locate(&context, [&](const platform::LocateResult& result) {
      ++answers;
      got = result;
    });
    EXPECT_EQ(answers, 0) << "not inside the call";
    // Posted after everything locate queued: once it has run, a second
    // answer would have come too.
    bool queuedAfter = false;
    QMetaObject::invokeMethod(&context, [&] { queuedAfter = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(testsupport::waitUntil([&] { return answers > 0 && queuedAfter; }, 2000));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(got.outcome, platform::LocateResult::Outcome::LocationFailed);
    EXPECT_TRUE(got.error.contains(module.errorString())) << got.error.toStdString();
  }
}

}  // namespace
