// A bill notification end to end: the development service makes a new bill
// message and publishes its notification through a real mosquitto broker to
// the device the member signed in on; the application's push client receives
// it, the foreground alert offers it, "去看看" opens the bill messages over
// real HTTP, and a tap on the new message marks it read on the service.
#include "app/AppDelegate.h"
#include "community/PaymentOfMessageViewController.h"
#include "community/RewardInfoView.h"
#include "outside/EventLog.h"
#include "outside/FakeClients.h"
#include "outside/PushClient.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Config.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "service/NetWork.h"
#include "shell/MainViewController.h"
#include "support/MosquittoBroker.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/ServedWorld.h"
#include "support/devservice/TemporaryStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

namespace sample = devservice::sample;

// Fixture running the real application against the development service and a mosquitto broker;
// members are built in declaration order, so the store exists before the served world uses it.
class PushRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a broker the test is skipped, with the broker's own explanation.
    if (!broker.available()) GTEST_SKIP() << broker.problem();
    testsupport::resetHome();
    platform::UserDefaults::standard().setString("isfrirstapp", "");
    platform::Config served = devservice::developmentConfig();
    // The broker goes into the served config, and the application's config is derived from that
    // same config, so the service publishes to the broker the application listens on.
    served.set("push.broker", broker.address());
    world = std::make_unique<devservice::ServedWorld>(store.store(), served);
    // Fixture replies are loaded before the world is served and the service started.
    service.loadFixtureFile(testsupport::fixturePath("dev-replies.json").toStdString());
    world->serve(service);
    service.start();
    platform::Config app = service.clientConfig(served);
    app.set("store.lookupUrl", "");
    platform::Config::setCurrent(app);
    NetWork::resetForTesting();
    platform::Application::shared().resetForTesting();
    // The push client is installed before the test launches the delegate, so launch listens
    // through it.
    outside::Clients::setPush(push.get());
  }
  void TearDown() override {
    // The delegate is released and pending events are run while the push client and service are
    // still in place; only then are they removed.
    delegate.reset();
    QCoreApplication::processEvents();
    outside::Clients::setPush(nullptr);
    service.stop();
    NetWork::resetForTesting();
    platform::Application::shared().resetForTesting();
  }
  // Every wait in this suite uses the 15000 limit, because delivery passes through the broker as
  // well as HTTP.
  static bool waitUntil(const std::function<bool()>& done) { return testsupport::waitUntil(done, 15000); }
  platform::NavigationController* nav() const {
    // Valid only after launch; the main view controller is cast to MainViewController without a
    // check.
    return static_cast<MainViewController*>(delegate->getMainViewController())->mainNav();
  }

  testsupport::MosquittoBroker broker;
  platform::ScopedInstantAnimations instant;
  outside::ScopedFakeClients outsideClients;
  std::unique_ptr<outside::PushClient> push = outside::makeDesktopPushClient();
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  platform::ImageLoader pictures{[](const QUrl&, auto) {}};
  platform::ScopedImageLoader scopedPictures{pictures};
  devservice::TemporaryStore store;
  devservice::DevService service{devservice::developmentConfig()};
  std::unique_ptr<devservice::ServedWorld> world;
  std::unique_ptr<AppDelegate> delegate;
};

TEST_F(PushRoad, ABillNotificationOpensTheBillMessagesAfterTheAlertAndItsMessageIsMarkedRead) {
  // The log is cleared so that the "push.listening" entry must come from this launch.
  outside::EventLog::shared().clear();
  delegate = std::make_unique<AppDelegate>();
  delegate->didFinishLaunchingWithOptions(nullptr);
  ASSERT_TRUE(waitUntil([] { return outside::EventLog::shared().contains("push.listening"); }));
  // The token saved by the push client is sent with sign-in; an empty one fails the test.
  const std::string token = platform::UserDefaults::standard().stringForKey("PushToken").value_or("");
  ASSERT_FALSE(token.empty());

  // Signing in tells the service the device.
  bool signedIn = false;
  // A direct 1002 request carrying the token, whose record is stored as the login screen would
  // store it.
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1002"}, {"mobileNo", sample::kMobileNo}, {"password", sample::kPassword},
           {"landType", "0"}, {"openid", ""}, {"token", token}},
      [&](const Json& record) {
        NetWork::getNetWork().storeLoginRecord(record);
        signedIn = true;
      },
      nullptr);
  ASSERT_TRUE(waitUntil([&] { return signedIn; }));

  // The application is marked active before the notification is sent, so it arrives in the
  // foreground, where the alert offers it.
  platform::Application::shared().setApplicationStateForTesting(platform::Application::State::Active);
  ASSERT_EQ(world->messages().notify(sample::kMemberId, devservice::Messages::Kind::Bill, service.baseUrl()), "");
  ASSERT_TRUE(waitUntil([&] { return !alerts.shown.empty() && alerts.shown.back().message == "您有一条账单消息"; }))
      << testing::PrintToString(alerts.messages());
  // Before the tap only the home screen is on the stack.
  EXPECT_EQ(nav()->viewControllers().size(), 1u);
  alerts.tap(1);  // 去看看

  auto* bills = dynamic_cast<PaymentOfMessageViewController*>(nav()->topViewController());
  ASSERT_TRUE(bills);
  ASSERT_TRUE(waitUntil([&] { return !bills->dataArray().empty(); }));
  // A copy of the newest row is taken before the tap, since the list reloads afterwards.
  const Json newest = bills->dataArray()[0];
  EXPECT_TRUE(bills->isUnread(newest));
  // The service counts are strings; selecting the newest message lowers the member's count by one,
  // from "3" to "2".
  EXPECT_EQ(world->messages().messages().unreadCounts(sample::kMemberId)["transctionMsgtotal"], "3");
  bills->didSelectRowAtIndexPath(*bills->tableView(), platform::IndexPath{0, 0});
  EXPECT_TRUE(bills->rewardView());
  // Checks the reloaded first row, not the copy taken before the tap.
  ASSERT_TRUE(waitUntil([&] { return !bills->isUnread(bills->dataArray()[0]); }));
  EXPECT_EQ(world->messages().messages().unreadCounts(sample::kMemberId)["transctionMsgtotal"], "2");
}

}  // namespace
