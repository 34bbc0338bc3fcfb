#include "outside/Clients.h"
#include "outside/EventLog.h"
#include "outside/FakeClients.h"
#include "platform/Scheduler.h"

#include <gtest/gtest.h>

using namespace outside;

namespace {

// The start-up calls of the application, made on whichever clients are installed.
void startClients() {
  Clients::sharing().registerApp("sharing-key", {SharePlatform::SinaWeibo, SharePlatform::WeChat, SharePlatform::QQ},
                                 nullptr, nullptr);
  Clients::push().registerForRemoteNotificationTypes(7);
  Clients::push().start(Json::object(), "push-key", "App Store", true);
  Clients::wechat().registerApp("wx-pay");
  ImOptions options;
  options.appKey = "org#app";
  Clients::im().initialize(options);
  Clients::im().login("hx1001", "very-secret-password");
}

const std::vector<std::string> kStartOrder = {
    "sharing.register", "push.registerForRemoteNotificationTypes:7", "push.start", "wechat.registerApp:wx-pay",
    "im.start",         "im.login:hx1001"};

}  // namespace

TEST(EventLog, StartUpOrderIsTheSameOnDesktopAndFakeClients) {
  platform::ManualScheduler clock;
  platform::ScopedScheduler useClock(clock);

  EventLog::shared().clear();
  startClients();
  EXPECT_EQ(EventLog::shared().entries(), kStartOrder) << "desktop clients";

  {
    ScopedFakeClients fakes;
    startClients();
    EXPECT_EQ(EventLog::shared().entries(), kStartOrder) << "fake clients";
    EXPECT_EQ(fakes.im.loginCalls.size(), 1u);
  }
  // The clock goes with the test and the desktop push client's log-in with
  // it: that client is the process's own, and logged in it would listen, on
  // the event loop of whichever test comes next, to the broker that test
  // configures.
}

TEST(EventLog, NeverCarriesAPassword) {
  ScopedFakeClients fakes;
  startClients();
  Clients::im().registerUser("hx1001", "very-secret-password");
  for (const auto& entry : EventLog::shared().entries())
    EXPECT_EQ(entry.find("very-secret-password"), std::string::npos) << entry;
}

TEST(EventLog, KeepsOnlyTheNewestEntries) {
  EventLog log;
  for (std::size_t i = 0; i < EventLog::kCapacity + 3; ++i) log.append("e" + std::to_string(i));
  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), EventLog::kCapacity);
  EXPECT_EQ(entries.front(), "e3");
  EXPECT_EQ(log.indexOf("e2"), -1);
}
