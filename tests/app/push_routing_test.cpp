// Push notifications routed by the application delegate: each kind, at
// launch, activated in the desktop's notification list, kept until the
// window has the focus again (no notification service) or after the
// foreground alert, signed in or out; a kind it does not know (read, opens
// nothing); what is ignored; the foreground alert
// and an unfocused burst keeping only the newest notification; and the log
// of an oversized notification.
#include "app/AppDelegate.h"
#include "outside/FakeClients.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Config.h"
#include "platform/DesktopNotifications.h"
#include "platform/Log.h"
#include "platform/ModalLayer.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/GuideViewController.h"
#include "shell/MainPageViewController.h"
#include "shell/MainViewController.h"
#include "shell/VLWebViewController.h"
#include "shipping/DetailOrderViewController.h"
#include "support/RealTimings.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMessageLogContext>

#include <functional>

#include <string>
#include <vector>

namespace {

using State = platform::Application::State;

// The four ways arrive() delivers a payload: in the launch options; listed by the desktop and then
// activated; kept with no notification service until the window gets the focus back; or shown in
// the foreground alert and then looked at with 去看看.
enum class Arrival { Launch, ActivatedInList, FocusReturns, ForegroundThenLook };

// The delegate is declared last, so it is destroyed before the recorders and scoped installs it
// was built against; launch() gives each delivery its own fresh delegate.
class PushRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    platform::Config::setCurrent(devservice::developmentConfig());
    NetWork::resetForTesting();
    platform::Application::shared().resetForTesting();
    // Animations finish at once, so topScreen() can be read straight after a push without waiting
    // for a slide.
    platform::Animator::setInstant(true);
    platform::UserDefaults::standard().setString("isfrirstapp", "");
    // With no notification service, an unfocused arrival is kept until focusReturns(); arrive()
    // switches this on only for Arrival::ActivatedInList.
    desktop.available = false;
  }
  void TearDown() override {
    // The delegate goes first, then the queued events are processed, and only then are the shared
    // network and application state reset for the next test.
    delegate.reset();
    QCoreApplication::processEvents();
    NetWork::resetForTesting();
    platform::Application::shared().resetForTesting();
    platform::Animator::setInstant(false);
  }
  // The member id 10086 set here is the memberId every expected read mark carries; nullopt signs
  // the member out.
  void signIn(bool in) {
    NetWork::getNetWork().setUserInfoDic(in ? std::optional<Json>(Json{{"memberId", "10086"}}) : std::nullopt);
  }
  // The old delegate is destroyed before the new one is built, so two delegates are never alive
  // together. The default nullptr means a launch with no options.
  void launch(const Json& options = nullptr) {
    delegate.reset();
    delegate = std::make_unique<AppDelegate>();
    delegate->didFinishLaunchingWithOptions(options);
  }
  // Delivers the payload as it would arrive, and answers the screen it opened.
  void arrive(const Json& payload, Arrival how) {
    // At launch the payload travels in the options under "remoteNotification", so no focus
    // handling follows.
    if (how == Arrival::Launch) {
      launch(Json{{"remoteNotification", payload}});
      return;
    }
    launch();
    // The application is active when the payload comes, so the delegate raises the alert; the
    // caller taps 去看看 afterwards.
    if (how == Arrival::ForegroundThenLook) {
      platform::Application::shared().setApplicationStateForTesting(State::Active);
      fakes.push.arrive(payload);
      return;
    }
    // Only ActivatedInList has a notification service; FocusReturns has none.
    desktop.available = how == Arrival::ActivatedInList;
    // Counted before the arrival, so the checks below show that the unfocused arrival on its own
    // opened nothing and sent no read mark.
    const std::size_t readMarksBeforeArrival = service.operations("1021").size();
    const std::size_t listed = desktop.shown.size();
    arriveUnfocused(payload);
    EXPECT_EQ(topScreen(), "") << "nothing opens while the window lacks the focus";
    EXPECT_EQ(service.operations("1021").size(), readMarksBeforeArrival) << "nor is anything read";
    // With a service, each unfocused arrival adds exactly one list entry; without one, the list
    // does not grow.
    EXPECT_EQ(desktop.shown.size(), listed + (how == Arrival::ActivatedInList ? 1 : 0));
    // Activates the entry this arrival just added, the last one. Otherwise focusReturns() marks
    // the window active and calls applicationDidBecomeActive, which opens the kept notification.
    if (how == Arrival::ActivatedInList) desktop.activate(desktop.shown.size() - 1);
    else focusReturns();
  }
  void arriveUnfocused(const Json& payload) {
    platform::Application::shared().setApplicationStateForTesting(State::Inactive);
    fakes.push.arrive(payload);
  }
  void focusReturns() {
    platform::Application::shared().setApplicationStateForTesting(State::Active);
    delegate->applicationDidBecomeActive();
  }
  // Null while the main view controller is not a MainViewController, for instance while the
  // first-launch guide shows.
  platform::NavigationController* nav() const {
    auto* container = dynamic_cast<MainViewController*>(delegate->getMainViewController());
    return container ? container->mainNav() : nullptr;
  }
  std::string topScreen() const {
    // The root screen sits at index 0, so fewer than two view controllers means nothing was
    // pushed. The empty string is what the Case table uses for "nothing opens".
    if (!nav() || nav()->viewControllers().size() < 2) return "";
    return nav()->topViewController()->metaObject()->className();
  }

  outside::ScopedFakeClients fakes;
  devservice::ScriptedTransport service;
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter alertScope{alerts};
  // No notification service unless a test makes one available.
  platform::RecordingDesktopNotifications desktop;
  platform::ScopedDesktopNotifications desktopScope{desktop};
  std::unique_ptr<AppDelegate> delegate;
};

// All 10 cases are run under all 4 arrivals, 40 deliveries in all, and each one launches a new
// delegate. The service's record of read marks grows across every delivery.
TEST_F(PushRouting, EachKindOpensItsScreenAndIsMarkedReadOnlyForASignedInMember) {
  struct Case {
    const char* payload;
    bool signedIn;
    const char* screen;   // "" when nothing opens
    const char* readMark;  // the 1021 sent, "" for none
    const char* alertText;
  };
  // Traced from the table: type 1 (given as a number or a string) opens the web page and marks it
  // read with msgType "2"; type 2 marks with msgType "1", and the numeric msgId 88 is sent as
  // "88"; type 3 opens its screen with no read mark. Unknown, missing or non-numeric types send a
  // bare mark with no msgType or msgId.
  const std::vector<Case> cases = {
      {R"({"_j_msgid":1,"type":1,"msgId":"5","weburl":"http://127.0.0.1:9/a.html"})", true, "VLWebViewController",
       R"({"businessType":"1021","memberId":"10086","msgType":"2","msgId":"5"})", "您有一条系统消息"},
      {R"({"_j_msgid":1,"type":"1","msgId":"5","weburl":"https://x.invalid/a"})", false, "VLWebViewController", "",
       "您有一条系统消息"},
      {R"({"_j_msgid":"2","type":2,"msgId":88,"orderId":"O1"})", true, "DetailOrderViewController",
       R"({"businessType":"1021","memberId":"10086","msgType":"1","msgId":"88"})", "您有一条订单消息"},
      {R"({"_j_msgid":"2","type":2,"msgId":88,"orderId":"O1"})", false, "", "", "您有一条订单消息"},
      {R"({"_j_msgid":3,"type":3,"msgId":"7"})", true, "PaymentOfMessageViewController", "", "您有一条账单消息"},
      {R"({"_j_msgid":3,"type":3,"msgId":"7"})", false, "", "", "您有一条账单消息"},
      // A kind the application does not know: read, and nothing opens.
      {R"({"_j_msgid":4,"type":7,"msgId":"9","weburl":"http://127.0.0.1:9/a.html","orderId":"O1"})", true, "",
       R"({"businessType":"1021","memberId":"10086"})", ""},
      {R"({"_j_msgid":4,"type":"abc"})", true, "", R"({"businessType":"1021","memberId":"10086"})", ""},
      {R"({"_j_msgid":4,"msgId":"9"})", true, "", R"({"businessType":"1021","memberId":"10086"})", ""},
      {R"({"_j_msgid":4,"type":0,"msgId":"9"})", false, "", "", ""},
  };
  for (const Case& c : cases) {
    for (Arrival how : {Arrival::Launch, Arrival::ActivatedInList, Arrival::FocusReturns, Arrival::ForegroundThenLook}) {
      SCOPED_TRACE(std::string(c.payload) + (c.signedIn ? " signed in" : " signed out") + " arrival " +
                   std::to_string(static_cast<int>(how)));
      // Taken before signIn and arrive, so the assertion below looks only at the marks this
      // delivery added.
      const std::size_t readMarksBefore = service.operations("1021").size();
      alerts.shown.clear();
      signIn(c.signedIn);
      arrive(*json::parse(c.payload), how);
      // Until 去看看 is tapped, the foreground path has shown one alert, cleared the badge to 0,
      // opened nothing and sent no read mark; after the tap, the same checks as the other arrivals
      // apply.
      if (how == Arrival::ForegroundThenLook) {
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].title, "提示");
        EXPECT_EQ(alerts.shown[0].message, c.alertText);
        EXPECT_EQ(alerts.shown[0].buttons, (std::vector<std::string>{"关闭", "去看看"}));
        EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), 0);
        EXPECT_EQ(topScreen(), "") << "nothing opens before 去看看";
        EXPECT_EQ(service.operations("1021").size(), readMarksBefore);
        // Button index 1 is 去看看.
        alerts.tap(1);
      } else {
        EXPECT_TRUE(alerts.shown.empty());
      }
      EXPECT_EQ(topScreen(), c.screen);
      const auto marks = service.operations("1021");
      // *c.readMark is non-zero only for a non-empty string, so the cases with "" expect no new
      // mark.
      ASSERT_EQ(marks.size(), readMarksBefore + (*c.readMark ? 1 : 0));
      if (*c.readMark) EXPECT_EQ(marks.back().dump(), c.readMark);
      // An order detail opened from a notification takes its orderId from the payload and has
      // isList "1".
      if (std::string(c.screen) == "DetailOrderViewController") {
        auto* detail = dynamic_cast<DetailOrderViewController*>(nav()->topViewController());
        EXPECT_EQ(detail->orderId(), "O1");
        EXPECT_EQ(detail->isList(), "1");
      }
    }
  }
}

// Each of the 7 payloads is delivered both active and inactive, 14 launches in all, and each is
// followed by applicationDidBecomeActive. The badge staying at 4 shows the alert path never ran,
// since that path sets it to 0.
TEST_F(PushRouting, IgnoresWhatIsNotAMessageOfThePushServiceAndOpensNoPageButAWebOne) {
  signIn(true);
  const std::vector<const char*> ignored = {
      R"({"type":1,"msgId":"5","weburl":"http://a.invalid/"})",            // not from the push service
      R"({"_j_msgid":1,"type":{"kind":1},"msgId":"5"})",                  // a kind of the wrong kind
      R"({"_j_msgid":{"id":1},"type":1,"weburl":"http://a.invalid/"})",   // values of the wrong kind
      R"({"_j_msgid":1,"type":1,"msgId":["5"],"weburl":"http://a.invalid/"})",
      R"({"_j_msgid":1,"type":1,"msgId":"5","weburl":42})",
      R"({"_j_msgid":1,"type":2,"msgId":"5","orderId":{"x":1}})",
      R"(["_j_msgid",1])",
  };
  for (State state : {State::Active, State::Inactive}) {
    for (const char* text : ignored) {
      SCOPED_TRACE(text);
      alerts.shown.clear();
      launch();
      platform::Application::shared().setApplicationStateForTesting(state);
      platform::Application::shared().setApplicationIconBadgeNumber(4);
      fakes.push.arrive(*json::parse(text));
      delegate->applicationDidBecomeActive();
      EXPECT_TRUE(alerts.shown.empty());
      EXPECT_EQ(topScreen(), "");
      EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), 4);
    }
  }
  // Checked once, after all 14 deliveries: none of them sent a read mark.
  EXPECT_TRUE(service.operations("1021").empty());

  // A page address that is no web address shows nothing rather than an empty page.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", ""}) {
    SCOPED_TRACE(url);
    launch();
    // With no service, the notification is kept while unfocused, so focusReturns() is the point
    // where a page would open.
    arriveUnfocused(Json{{"_j_msgid", 1}, {"type", 1}, {"msgId", "5"}, {"weburl", url}});
    focusReturns();
    EXPECT_EQ(topScreen(), "");
  }
}

// Both arrivals come in the foreground, and the second one dismisses the first alert; both
// recorded dismissals carry kPushAlertTag.
TEST_F(PushRouting, ASecondNotificationReplacesTheAlertAndOnlyTheNewestOpens) {
  signIn(true);
  launch();
  platform::Application::shared().setApplicationStateForTesting(State::Active);
  fakes.push.arrive(Json{{"_j_msgid", 1}, {"type", 1}, {"msgId", "5"}, {"weburl", "http://a.invalid/"}});
  fakes.push.arrive(Json{{"_j_msgid", 2}, {"type", 3}, {"msgId", "6"}});
  ASSERT_EQ(alerts.shown.size(), 2u);
  EXPECT_EQ(alerts.dismissedTags, (std::vector<int>{AppDelegate::kPushAlertTag, AppDelegate::kPushAlertTag}));
  // tap takes the button first and the alert's index second: tap(1, 0) is 去看看 on the first alert.
  alerts.tap(1, 0);  // the first alert, had it stayed, opens nothing
  EXPECT_EQ(topScreen(), "");
  alerts.tap(0, 1);  // 关闭
  EXPECT_EQ(topScreen(), "");
  alerts.tap(1, 1);
  EXPECT_EQ(topScreen(), "PaymentOfMessageViewController");
  EXPECT_EQ(nav()->viewControllers().size(), 2u);
  // Consistent with the table: type 3 opens its screen but sends no 1021.
  EXPECT_TRUE(service.operations("1021").empty()) << "a bill message is not marked read by its notification";
}

// With isfrirstapp removed, the launch shows the guide and nav() is null. Neither the launch
// payload nor the one arriving later is opened once focus returns.
TEST_F(PushRouting, ANotificationWhileTheGuideShowsOpensNothing) {
  platform::UserDefaults::standard().removeObject("isfrirstapp");
  signIn(true);
  launch(Json{{"remoteNotification", {{"_j_msgid", 3}, {"type", 3}}}});
  EXPECT_EQ(nav(), nullptr);
  arriveUnfocused(Json{{"_j_msgid", 4}, {"type", 1}, {"weburl", "http://a.invalid/"}});
  focusReturns();
  EXPECT_EQ(nav(), nullptr);
}

// A notification that came while the first-launch guide showed opens its page
// once the member has skipped the guide, over the home screen and its
// first-run hints. The hints point at the home screen's buttons: they go
// under the page with it, holding no keys, and come back with it.
TEST_F(PushRouting, APageOpenedAfterTheFirstLaunchGuideCoversTheHomeScreensHintsTooUntilBack) {
  // letTimePass and the checks at 0, 100 and 600 ms below depend on the timings this object sets
  // up.
  testsupport::RealTimings realTimings;
  const Json push{{"_j_msgid", 7}, {"type", 1}, {"msgId", "5"}, {"weburl", "http://a.invalid/"}};
  // In the first case the notification arrives during the guide and is activated at index 0 once
  // home shows. In the second it arrives only after home shows, through the foreground alert.
  const struct {
    const char* name;
    std::function<void()> arrive;  // while the guide shows
    std::function<void()> open;    // once home shows
  } cases[] = {
      {"activated in the desktop's list", [&] { arriveUnfocused(push); }, [&] { desktop.activate(0); }},
      {"looked at from the foreground alert", [] {},
       [&] {
         fakes.push.arrive(push);
         alerts.tap(1);  // 去看看
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& defaults = platform::UserDefaults::standard();
    // Removing both keys starts from a first launch with the home hints never shown, so each case
    // begins at the guide and ends with a show count of 1.
    defaults.removeObject("isfrirstapp");
    defaults.removeObject(MainPageViewController::kGuideShowCountKey);
    desktop.shown.clear();
    alerts.shown.clear();
    desktop.available = true;
    launch();
    auto* firstLaunch = dynamic_cast<GuideViewController*>(delegate->getMainViewController());
    ASSERT_NE(firstLaunch, nullptr);
    c.arrive();
    focusReturns();
    // Skipping replaces the guide with a MainViewController; the 50 ms lets that happen before
    // nav() is read.
    firstLaunch->tiaoguoBtn()->click();  // 跳过
    testsupport::letTimePass(50);
    ASSERT_NE(nav(), nullptr);
    auto* home = dynamic_cast<MainViewController*>(delegate->getMainViewController())->mainPageVC();
    // A QPointer reads as null if the hint view is deleted, so the checks below cannot touch a
    // freed widget.
    QPointer<QWidget> hints = home->GuideView();
    ASSERT_FALSE(hints.isNull());
    ASSERT_TRUE(hints->isVisible());

    c.open();
    ASSERT_EQ(topScreen(), "VLWebViewController");
    // Checked at three moments: as the push starts, while the page is sliding in, and after it has
    // settled.
    for (int ms : {0, 100, 600}) {  // as the page slides in, and after
      testsupport::letTimePass(ms);
      SCOPED_TRACE(ms);
      ASSERT_FALSE(hints.isNull());
      EXPECT_FALSE(hints->isVisible()) << "no hint over the page";
      EXPECT_EQ(platform::topModalLayer(delegate->window()), nullptr) << "nor do they hold its keys";
    }
    // After the back button, the hints stay hidden while the page slides out and then come back as
    // the top modal layer. GuideCount still 0 and a show count still 1 mean they were neither
    // advanced nor counted again.
    nav()->popViewController(true);  // the page's back button
    EXPECT_FALSE(hints->isVisible()) << "not over the page sliding out";
    ASSERT_TRUE(testsupport::waitUntil([&] { return hints && hints->isVisible(); }, 5000));
    EXPECT_EQ(platform::topModalLayer(delegate->window()), hints.data());
    EXPECT_EQ(home->GuideCount(), 0) << "still at its first step";
    EXPECT_EQ(defaults.integerForKey(MainPageViewController::kGuideShowCountKey), 1);
  }
}

// 300 order notifications arrive unfocused with no service, and only the newest is kept: O299
// opens with msgId "299". A second focusReturns() opens nothing more, so the kept notification is
// used up once.
TEST_F(PushRouting, AnUnfocusedBurstWithNoNotificationServiceOpensOnlyTheNewestWhenFocusReturns) {
  signIn(true);
  launch();
  constexpr int kBurst = 300;
  for (int i = 0; i < kBurst; ++i)
    arriveUnfocused(Json{{"_j_msgid", i}, {"type", 2}, {"msgId", i}, {"orderId", "O" + std::to_string(i)}});
  EXPECT_EQ(nav()->viewControllers().size(), 1u) << "no screen opens while the window lacks the focus";
  EXPECT_TRUE(alerts.shown.empty());
  EXPECT_TRUE(service.operations("1021").empty()) << "nothing is read before the member comes back";

  focusReturns();
  ASSERT_EQ(nav()->viewControllers().size(), 2u);
  auto* detail = dynamic_cast<DetailOrderViewController*>(nav()->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->orderId(), QString("O%1").arg(kBurst - 1));
  const auto marks = service.operations("1021");
  ASSERT_EQ(marks.size(), 1u);
  // The msgId arrives as the number i and is expected as a string in the read mark, for example
  // "299".
  EXPECT_EQ(marks[0].dump(), R"({"businessType":"1021","memberId":"10086","msgType":"1","msgId":")" +
                                 std::to_string(kBurst - 1) + R"("})");

  focusReturns();  // the kept notification opened once
  EXPECT_EQ(nav()->viewControllers().size(), 2u);
  EXPECT_EQ(service.operations("1021").size(), 1u);
}

// Three unfocused arrivals give three list entries titled 提示, each with the body of its type.
// Focus coming back opens none of them; activating index 1 opens order O1 and sends its read mark.
TEST_F(PushRouting, WithANotificationServiceEachUnfocusedNotificationIsListedAndTheActivatedOneOpens) {
  desktop.available = true;
  signIn(true);
  launch();
  arriveUnfocused(Json{{"_j_msgid", 1}, {"type", 1}, {"msgId", "5"}, {"weburl", "http://a.invalid/"}});
  arriveUnfocused(Json{{"_j_msgid", 2}, {"type", 2}, {"msgId", "88"}, {"orderId", "O1"}});
  arriveUnfocused(Json{{"_j_msgid", 3}, {"type", 3}, {"msgId", "7"}});
  ASSERT_EQ(desktop.shown.size(), 3u);
  const std::vector<QString> bodies = {"您有一条系统消息", "您有一条订单消息", "您有一条账单消息"};
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_EQ(desktop.shown[i].summary, "提示");
    EXPECT_EQ(desktop.shown[i].body, bodies[i]);
  }
  focusReturns();
  EXPECT_EQ(nav()->viewControllers().size(), 1u) << "the list keeps them until one is activated";
  EXPECT_TRUE(alerts.shown.empty());
  EXPECT_TRUE(service.operations("1021").empty());

  desktop.activate(1);
  auto* detail = dynamic_cast<DetailOrderViewController*>(nav()->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->orderId(), "O1");
  EXPECT_EQ(detail->isList(), "1");
  const auto marks = service.operations("1021");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].dump(), R"({"businessType":"1021","memberId":"10086","msgType":"1","msgId":"88"})");

  // The test passes if activating an entry after the delegate has been destroyed returns without
  // opening anything.
  delegate.reset();
  desktop.activate(2);  // activated after the application's delegate went: nothing happens
}

// A global, because qInstallMessageHandler takes a plain function with no context; while it is
// null, captured messages are dropped.
std::vector<std::string>* capturedLog = nullptr;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (capturedLog) capturedLog->push_back(message.toStdString());
}

TEST_F(PushRouting, AnOversizedNotificationIsLoggedInBoundedSize) {
  launch();
  std::vector<std::string> lines;
  capturedLog = &lines;
  // The previous handler is put back right after the arrival, so only the messages from that
  // arrival are collected.
  const QtMessageHandler previous = qInstallMessageHandler(captureLog);
  // The suite may run with the application's info lines off; this test reads one.
  const bool infoWasOn = lcApp().isInfoEnabled();
  // lcApp() gives a const category, hence the const_cast; the earlier info setting is restored
  // once the arrival is done.
  const_cast<QLoggingCategory&>(lcApp()).setEnabled(QtInfoMsg, true);
  // 2 << 20 is 2,097,152 'x' characters. Every captured line must stay under 1024 bytes, and the
  // 收到通知 line must report a byte count.
  const std::string page = "http://a.invalid/" + std::string(2 << 20, 'x');
  arriveUnfocused(Json{{"_j_msgid", 1}, {"type", 1}, {"msgId", "5"}, {"weburl", page}});
  qInstallMessageHandler(previous);
  const_cast<QLoggingCategory&>(lcApp()).setEnabled(QtInfoMsg, infoWasOn);
  capturedLog = nullptr;
  bool logged = false;
  for (const std::string& line : lines) {
    EXPECT_LT(line.size(), 1024u);
    if (line.find("收到通知") != std::string::npos) {
      logged = true;
      EXPECT_NE(line.find("bytes)"), std::string::npos) << "the log tells how long it was";
    }
  }
  EXPECT_TRUE(logged);
}

}  // namespace
