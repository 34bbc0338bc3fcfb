// Start-up of the application delegate: the fixed order across the outside
// clients, the choice of the root screen, the guide closing into the root
// container, the launch options, the store version check, and what later
// launches hand the running application.
#include "app/AppDelegate.h"
#include "app/SingleInstance.h"
#include "BlockingReply.h"
#include "ChannelCall.h"
#include "WaitingTransport.h"
#include "outside/FakeClients.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Config.h"
#include "platform/HttpTransport.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/GuideViewController.h"
#include "shell/MainViewController.h"
#include "support/LogCapture.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>

#include <sys/stat.h>

namespace {

// Fixture for every launch test. SetUp gives each test a fresh home, a current config, reset
// network and application singletons, and instant animations. The scoped members install the fake
// outside clients, the recording HTTP transport and the alert recorder for the fixture's lifetime.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs first so nothing stored by an earlier test remains; without an isfrirstapp key, a
    // launch shows the guide, as RootIsTheGuideUntilItIsSeenThenTheRootContainer expects.
    testsupport::resetHome();
    auto c = platform::Config::fromJsonText(R"({"serviceBase":"http://127.0.0.1:9","envelopeKey":"5E3A9C1F",
      "signingConstant":"qWkTzRbXmPfLsHdNvGcJyEaU","wechat":{"payAppId":"wxpay1"},"push":{"appKey":"pk"},
      "im":{"appKey":"org#app"},"store":{"lookupUrl":"http://store.invalid/lookup","pageUrl":"https://store.invalid/app"}})");
    // Launches read this config, so it must be current before any of them. The payAppId, the push
    // appKey and the store lookup and page URLs set here come back in the expectations, e.g.
    // "wechat.registerApp:wxpay1", appKey "pk" and the opened page URL.
    platform::Config::setCurrent(c);
    NetWork::resetForTesting();
    platform::Application::shared().resetForTesting();
    // Every URL counts as opened, so the update alert's second button can be checked through
    // openedURLs.
    platform::Application::shared().setURLOpener([](const QUrl&) { return true; });
    http.blockingReply = storeReply(R"({"resultCount":1,"results":[{"version":"1.0.0"}]})");
    QCoreApplication::setApplicationVersion("1.0.0");
    platform::Animator::setInstant(true);
  }
  // The delegate goes first, and pending events are handled while the fakes and the scoped
  // installs still exist; members are destroyed only after TearDown returns.
  void TearDown() override {
    delegate.reset();
    QCoreApplication::processEvents();
    NetWork::resetForTesting();
    platform::Animator::setInstant(false);
  }
  // Wraps a body as a blocking reply of type text/javascript; with ok set to false, it stands for
  // a failed request, as in the "failed request" case.
  static platform::HttpReply storeReply(const std::string& body, bool ok = true) {
    return testsupport::blockingReply(body, ok, "text/javascript");
  }
  // Assigning destroys the previous delegate only after the new one is built, so tests that launch
  // twice reset the old delegate first.
  void launch(const Json& options = nullptr) {
    delegate = std::make_unique<AppDelegate>();
    delegate->didFinishLaunchingWithOptions(options);
  }
  // Storing the key, whatever its value, marks the guide as seen; synchronize puts it in the
  // preferences file, where a reload finds it.
  static void seenGuide() {
    platform::UserDefaults::standard().setString("isfrirstapp", "");
    platform::UserDefaults::standard().synchronize();
  }
  // Position of an event in the shared log; a negative value means the event never happened.
  std::ptrdiff_t at(const std::string& e) const { return outside::EventLog::shared().indexOf(e); }

  outside::ScopedFakeClients fakes;
  platform::FakeHttpTransport http;
  // Declared after http, so this scope is destroyed first and never refers to a transport that is
  // gone.
  platform::ScopedHttpTransport httpScope{http};
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter alertScope{alerts};
  // Declared last, so it is destroyed before the fakes and scopes it uses, even if TearDown did
  // not reset it.
  std::unique_ptr<AppDelegate> delegate;
};

TEST_F(Startup, OutsideClientsStartInTheirFixedOrder) {
  NetWork::getNetWork().storeLoginRecord(Json{{"memberId", "5"}, {"hx_userId", "hx5"}, {"hx_userPwd", "pw"}});
  // The login record now lives only in storage, so the launch must read the member back from it
  // (checked by userInfoDic at the end).
  NetWork::resetForTesting();
  fakes.im.loginReplies.push_back(outside::Error{500, "server down"});  // ignored: still signed in
  // Cleared so that the indices compared below count only this launch's events.
  outside::EventLog::shared().clear();
  launch();
  // The chat server is reached once the window's first frame is drawn.
  EXPECT_LT(at("im.login:hx5"), 0) << "not before the first frame";
  // Waits up to 5000 ms for the login that follows the first frame.
  ASSERT_TRUE(testsupport::waitUntil([&] { return at("im.login:hx5") >= 0; }, 5000));
  const std::vector<std::string> order = {
      "sharing.register",          "wechat.registerApp:wxpay1", "push.registerForRemoteNotificationTypes:7",
      "push.start",                "im.start",                  "app.window",
      "app.chooseVC",              "app.checkVersion",          "im.login:hx5"};
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    SCOPED_TRACE(order[i] + " before " + order[i + 1]);
    ASSERT_GE(at(order[i]), 0);
    EXPECT_LT(at(order[i]), at(order[i + 1]));
  }
  ASSERT_EQ(fakes.push.startCalls.size(), 1u);
  EXPECT_EQ(fakes.push.startCalls[0].appKey, "pk");
  EXPECT_EQ(fakes.push.startCalls[0].channel, "App Store");
  EXPECT_TRUE(fakes.push.startCalls[0].apsForProduction);
  EXPECT_NE(NetWork::getNetWork().userInfoDic(), nullptr);
  // The launch stores a non-empty DeviceID.
  EXPECT_FALSE(platform::UserDefaults::standard().stringForKey("DeviceID").value_or("").empty());
}

// Each write of the preferences replaces the file (a new one renamed over it).
TEST_F(Startup, ALaunchThatChangesNothingLeavesThePreferencesFileAlone) {
  // A write replaces the file, which gives it a new inode, so an equal inode before and after
  // means the second launch wrote nothing.
  auto fileIdentity = [] {
    platform::UserDefaults::standard().synchronize();
    struct stat s {};
    EXPECT_EQ(::stat(platform::preferencesPath().toLocal8Bit().constData(), &s), 0);
    return s.st_ino;
  };
  seenGuide();
  launch();
  QCoreApplication::processEvents();
  const auto deviceId = platform::UserDefaults::standard().stringForKey("DeviceID");
  const auto written = fileIdentity();
  delegate.reset();
  // Reloading makes the second launch read the preferences from the file, as a new process would.
  platform::UserDefaults::standard().reload();
  launch();
  QCoreApplication::processEvents();
  EXPECT_EQ(fileIdentity(), written);
  // The second launch keeps the DeviceID instead of making a new one.
  EXPECT_EQ(platform::UserDefaults::standard().stringForKey("DeviceID"), deviceId);
}

TEST_F(Startup, SignedOutLaunchLogsNobodyIntoMessaging) {
  launch();
  // Without a stored login record, the launch makes no messaging login call.
  EXPECT_TRUE(fakes.im.loginCalls.empty());
}

TEST_F(Startup, RootIsTheGuideUntilItIsSeenThenTheRootContainer) {
  launch();
  auto* guide = dynamic_cast<GuideViewController*>(delegate->getMainViewController());
  ASSERT_NE(guide, nullptr);
  // Closing the guide must both store isfrirstapp and swap the root for the root container.
  guide->closeGuideVC();
  EXPECT_TRUE(platform::UserDefaults::standard().stringForKey("isfrirstapp").has_value());
  EXPECT_NE(dynamic_cast<MainViewController*>(delegate->getMainViewController()), nullptr);

  delegate.reset();  // the next launch starts with the root container
  // The reload makes the next launch decide from the stored key alone.
  platform::UserDefaults::standard().reload();
  launch();
  EXPECT_NE(dynamic_cast<MainViewController*>(delegate->getMainViewController()), nullptr);
}

TEST_F(Startup, PushLoginStoresTheRegistrationIdEveryTime) {
  launch();
  // Each push login overwrites PushToken, and the second call proves that the first value is not
  // kept.
  fakes.push.logIn("reg-1");
  EXPECT_EQ(platform::UserDefaults::standard().stringForKey("PushToken"), "reg-1");
  fakes.push.logIn("reg-2");
  EXPECT_EQ(platform::UserDefaults::standard().stringForKey("PushToken"), "reg-2");
}

TEST_F(Startup, PushRegistrationIdAndDeviceTokenNeverReachTheLog) {
  const std::string registrationId = "reg-1a7f3c9e5b";
  const QByteArray deviceToken = QByteArray::fromHex("d3adb33fc0ffee0112233445566778899aabbccd");
  // Capturing starts before the launch, so every line the launch logs is seen.
  testsupport::LogCapture log;
  launch();
  fakes.push.logIn(registrationId);
  delegate->didRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
  QThreadPool::globalInstance()->waitForDone();  // the messaging client binds it on a background queue

  EXPECT_TRUE(log.contains(QStringLiteral("zhuce == ***"))) << log.text().toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Device Token: ***")));
  // Neither the hex form nor the base64 form of the token, nor the registration id, may appear
  // anywhere in the log.
  for (const QString& secret : {QString::fromStdString(registrationId), QString::fromLatin1(deviceToken.toHex()),
                                QString::fromLatin1(deviceToken.toBase64())})
    EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
  EXPECT_EQ(fakes.im.boundDeviceTokens, std::vector<QByteArray>{deviceToken}) << "the token still goes where it belongs";
}

TEST_F(Startup, LaunchOptionsClearTheBadgeWithOrWithoutANotification) {
  seenGuide();
  launch(Json{{"remoteNotification", {{"type", "1"}, {"msgId", "9"}}}});
  // The notification in the options is handled only after the window exists.
  EXPECT_GT(at("app.pushData"), at("app.window"));
  EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), 0);
  EXPECT_EQ(platform::Application::shared().localNotificationCancellations(), 1);

  delegate.reset();
  // The reset sets the cancellation count back to zero, and a badge of 3 makes clearing it
  // observable.
  platform::Application::shared().resetForTesting();
  platform::Application::shared().setApplicationIconBadgeNumber(3);
  // An address without a notification still clears the badge and logs "app.pushData:none".
  launch(Json{{"url", "vlk://safepay/?x=1"}});
  EXPECT_TRUE(outside::EventLog::shared().contains("app.pushData:none"));
  EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), 0);
  EXPECT_EQ(platform::Application::shared().localNotificationCancellations(), 1);

  delegate.reset();
  platform::Application::shared().resetForTesting();
  launch();  // a plain launch touches neither
  EXPECT_EQ(platform::Application::shared().localNotificationCancellations(), 0);
}

TEST_F(Startup, VersionCheckOffersAnUpdateOnlyForAnotherVersion) {
  struct Case {
    const char* name;
    platform::HttpReply reply;
    bool offers;
  };
  // A different version and a result without any version both offer the update; an equal version,
  // no results, a body that is not JSON and a failed request offer nothing.
  const std::vector<Case> cases = {
      {"same version", storeReply(R"({"results":[{"version":"1.0.0"}]})"), false},
      {"newer version", storeReply(R"({"results":[{"version":"1.1.0"}]})"), true},
      {"no version", storeReply(R"({"results":[{"trackName":"x"}]})"), true},
      {"empty results", storeReply(R"({"resultCount":0,"results":[]})"), false},
      {"not json", storeReply("<html>"), false},
      {"failed request", storeReply("", false), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    alerts.shown.clear();
    http.blockingReply = c.reply;
    launch();
    ASSERT_EQ(alerts.shown.size(), c.offers ? 1u : 0u);
    if (c.offers) {
      EXPECT_EQ(alerts.shown[0].title, "更新");
      EXPECT_EQ(alerts.shown[0].message, "有新的版本更新，是否前往更新？");
      EXPECT_EQ(alerts.shown[0].buttons, (std::vector<std::string>{"关闭", "更新"}));
      // Tag 1100 routes the button taps of this alert.
      EXPECT_EQ(alerts.shown[0].tag, 1100);
    }
    delegate.reset();
  }
  // Only the last request is checked; every case asked the same lookup URL.
  EXPECT_EQ(http.requests.back().url, "http://store.invalid/lookup");

  // "2.0" differs from "1.0.0", so this launch shows the alert whose buttons are tapped below.
  http.blockingReply = storeReply(R"({"results":[{"version":"2.0"}]})");
  launch();
  alerts.tap(0);  // 关闭
  EXPECT_TRUE(platform::Application::shared().openedURLs().empty());
  alerts.tap(1);  // 更新
  ASSERT_EQ(platform::Application::shared().openedURLs().size(), 1u);
  // Only the second button opens the store's page URL from the config.
  EXPECT_EQ(platform::Application::shared().openedURLs()[0].toString(), "https://store.invalid/app");
}

TEST_F(Startup, DeviceTokenFailureShowsTheUntranslatedKeys) {
  launch();
  alerts.shown.clear();
  delegate->didFailToRegisterForRemoteNotificationsWithError("no network");
  ASSERT_EQ(alerts.shown.size(), 1u);
  // The title is the key itself and the message is the error text passed in.
  EXPECT_EQ(alerts.shown[0].title, "apns.failToRegisterApns");
  EXPECT_EQ(alerts.shown[0].message, "no network");
  EXPECT_EQ(alerts.shown[0].buttons, std::vector<std::string>{"ok"});
}

// A launch while the application runs hands its wish on and ends: without
// an address the window comes to the front, and the channel stays with the
// running application.
TEST_F(Startup, ALaterLaunchWithoutAnAddressBringsTheWindowToTheFront) {
  launch();
  SingleInstance running;
  // The running instance forwards each message it receives to the delegate.
  ASSERT_TRUE(running.listen([this](const QString& message) { delegate->openFromLaterLaunch(message); }));
  platform::Window* window = delegate->window();
  ASSERT_NE(window, nullptr);
  window->setWindowState(Qt::WindowMinimized);
  ASSERT_TRUE(window->isMinimized());

  SingleInstance later;
  // The later instance finds the running one listening, hands on its wish and does not claim the
  // channel.
  EXPECT_EQ(later.handOnOrClaim(SingleInstance::kComeToTheFront), SingleInstance::Claim::HandedOn);
  EXPECT_TRUE(testsupport::waitUntil([&] { return !window->isMinimized(); }, 5000));
  EXPECT_TRUE(window->isVisible());
  // The channel name is still held by the running instance, so the later one cannot listen.
  EXPECT_FALSE(later.listen([](const QString&) {}));
  // A wish without an address reaches no payment client.
  EXPECT_TRUE(fakes.alipay.urlCalls.empty());
}

// The store lookup at start-up waits in a nested event loop; an address a
// later launch hands on meanwhile is handled after it.
TEST_F(Startup, AnAddressArrivingDuringTheStoreLookupIsHandledAfterIt) {
  testsupport::WaitingTransport waiting;
  waiting.reply = storeReply(R"({"results":[{"version":"1.0.0"}]})");
  // WaitingTransport runs duringWait inside the nested loop of the blocking store request.
  platform::HttpTransport::setInstance(&waiting);
  // Created before the channel listens, so the forwarding lambda finds a delegate when the address
  // arrives.
  delegate = std::make_unique<AppDelegate>();
  SingleInstance running;
  ASSERT_TRUE(running.listen([this](const QString& message) { delegate->openFromLaterLaunch(message); }));
  std::size_t alipayCallsDuringWait = 99;
  waiting.duringWait = [&] {
    // Taken by the channel while the lookup still waits.
    EXPECT_TRUE(testsupport::callChannelUntilTaken(running.name(), "vlk://safepay/?resultStatus=9000"));
    alipayCallsDuringWait = fakes.alipay.urlCalls.size();
  };
  delegate->didFinishLaunchingWithOptions(nullptr);
  // Puts the fixture's transport back before the local WaitingTransport goes out of scope.
  platform::HttpTransport::setInstance(&http);
  EXPECT_EQ(waiting.blockingUrls, std::vector<std::string>{"http://store.invalid/lookup"});
  // Nothing reached the payment client while the lookup waited; the address is handled once
  // launching returns.
  EXPECT_EQ(alipayCallsDuringWait, 0u);
  EXPECT_TRUE(testsupport::waitUntil([&] { return fakes.alipay.urlCalls.size() == 1; }, 5000));
}

TEST_F(Startup, ALaunchAddressHoldingALineBreakOpensNothing) {
  // One option holds two addresses split by a line break; neither payment fake may receive
  // anything.
  launch(Json{{"url", "vlk://safepay/?resultStatus=4000\nwxpay1://pay/?returnKey=&ret=0"}});
  QCoreApplication::processEvents();
  EXPECT_TRUE(fakes.alipay.urlCalls.empty());
  EXPECT_TRUE(fakes.wechat.openedUrls.empty());
}

}  // namespace
