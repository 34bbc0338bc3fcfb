// Push notifications routed by the application delegate: each kind, at
// launch, tapped (the application not active) or after the foreground alert,
// signed in or out; what is ignored; and the foreground alert keeping only
// the newest notification.
#include "app/AppDelegate.h"
#include "outside/FakeClients.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Config.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "service/NetWork.h"
#include "shell/MainViewController.h"
#include "shell/VLWebViewController.h"
#include "shipping/DetailOrderViewController.h"
#include "support/TestHome.h"
#include "support/devservice/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

using State = platform::Application::State;

enum class Arrival { Launch, Tapped, ForegroundThenLook };

class PushRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    platform::Config::setCurrent(devservice::developmentConfig());
    NetWork::resetForTesting();
    platform::Application::shared().resetForTesting();
    platform::Animator::setInstant(true);
    platform::UserDefaults::standard().setString("isfrirstapp", "");
  }
  void TearDown() override {
    delegate.reset();
    QCoreApplication::processEvents();
    NetWork::resetForTesting();
    platform::Application::shared().resetForTesting();
    platform::Animator::setInstant(false);
  }
  void signIn(bool in) {
    NetWork::getNetWork().setUserInfoDic(in ? std::optional<Json>(Json{{"memberId", "10086"}}) : std::nullopt);
  }
  void launch(const Json& options = nullptr) {
    delegate.reset();
    delegate = std::make_unique<AppDelegate>();
    delegate->didFinishLaunchingWithOptions(options);
  }
  // Delivers the payload as it would arrive, and answers the screen it opened.
  void arrive(const Json& payload, Arrival how) {
    if (how == Arrival::Launch) {
      launch(Json{{"remoteNotification", payload}});
      return;
    }
    launch();
    platform::Application::shared().setApplicationStateForTesting(how == Arrival::Tapped ? State::Inactive
                                                                                           : State::Active);
    fakes.push.arrive(payload);
  }
  platform::NavigationController* nav() const {
    auto* container = dynamic_cast<MainViewController*>(delegate->getMainViewController());
    return container ? container->mainNav() : nullptr;
  }
  std::string topScreen() const {
    if (!nav() || nav()->viewControllers().size() < 2) return "";
    return nav()->topViewController()->metaObject()->className();
  }

  outside::ScopedFakeClients fakes;
  devservice::ScriptedTransport service;
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter alertScope{alerts};
  std::unique_ptr<AppDelegate> delegate;
};

TEST_F(PushRouting, EachKindOpensItsScreenAndIsMarkedReadOnlyForASignedInMember) {
  struct Case {
    const char* payload;
    bool signedIn;
    const char* screen;   // "" when nothing opens
    const char* readMark;  // the 1021 sent, "" for none
    const char* alertText;
  };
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
  };
  for (const Case& c : cases) {
    for (Arrival how : {Arrival::Launch, Arrival::Tapped, Arrival::ForegroundThenLook}) {
      SCOPED_TRACE(std::string(c.payload) + (c.signedIn ? " signed in" : " signed out") + " arrival " +
                   std::to_string(static_cast<int>(how)));
      const std::size_t readMarksBefore = service.operations("1021").size();
      alerts.shown.clear();
      signIn(c.signedIn);
      arrive(*json::parse(c.payload), how);
      if (how == Arrival::ForegroundThenLook) {
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].title, "提示");
        EXPECT_EQ(alerts.shown[0].message, c.alertText);
        EXPECT_EQ(alerts.shown[0].buttons, (std::vector<std::string>{"关闭", "去看看"}));
        EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), 0);
        EXPECT_EQ(topScreen(), "") << "nothing opens before 去看看";
        EXPECT_EQ(service.operations("1021").size(), readMarksBefore);
        alerts.tap(1);
      } else {
        EXPECT_TRUE(alerts.shown.empty());
      }
      EXPECT_EQ(topScreen(), c.screen);
      const auto marks = service.operations("1021");
      ASSERT_EQ(marks.size(), readMarksBefore + (*c.readMark ? 1 : 0));
      if (*c.readMark) EXPECT_EQ(marks.back().dump(), c.readMark);
      if (std::string(c.screen) == "DetailOrderViewController") {
        auto* detail = dynamic_cast<DetailOrderViewController*>(nav()->topViewController());
        EXPECT_EQ(detail->orderId(), "O1");
        EXPECT_EQ(detail->isList(), "1");
      }
    }
  }
}

TEST_F(PushRouting, IgnoresWhatIsNotAMessageOfThePushServiceAndOpensNoPageButAWebOne) {
  signIn(true);
  const std::vector<const char*> ignored = {
      R"({"type":1,"msgId":"5","weburl":"http://a.invalid/"})",            // not from the push service
      R"({"_j_msgid":1,"type":7,"msgId":"5"})",                           // unknown kind
      R"({"_j_msgid":1,"type":"abc"})",                                   // a kind that is no number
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
      EXPECT_TRUE(alerts.shown.empty());
      EXPECT_EQ(topScreen(), "");
      EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), 4);
    }
  }
  EXPECT_TRUE(service.operations("1021").empty());

  // A page address that is no web address shows nothing rather than an empty page.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", ""}) {
    SCOPED_TRACE(url);
    launch();
    platform::Application::shared().setApplicationStateForTesting(State::Inactive);
    fakes.push.arrive(Json{{"_j_msgid", 1}, {"type", 1}, {"msgId", "5"}, {"weburl", url}});
    EXPECT_EQ(topScreen(), "");
  }
}

TEST_F(PushRouting, ASecondNotificationReplacesTheAlertAndOnlyTheNewestOpens) {
  signIn(true);
  launch();
  platform::Application::shared().setApplicationStateForTesting(State::Active);
  fakes.push.arrive(Json{{"_j_msgid", 1}, {"type", 1}, {"msgId", "5"}, {"weburl", "http://a.invalid/"}});
  fakes.push.arrive(Json{{"_j_msgid", 2}, {"type", 3}, {"msgId", "6"}});
  ASSERT_EQ(alerts.shown.size(), 2u);
  EXPECT_EQ(alerts.dismissedTags, (std::vector<int>{AppDelegate::kPushAlertTag, AppDelegate::kPushAlertTag}));
  alerts.tap(1, 0);  // the first alert, had it stayed, opens nothing
  EXPECT_EQ(topScreen(), "");
  alerts.tap(0, 1);  // 关闭
  EXPECT_EQ(topScreen(), "");
  alerts.tap(1, 1);
  EXPECT_EQ(topScreen(), "PaymentOfMessageViewController");
  EXPECT_EQ(nav()->viewControllers().size(), 2u);
  EXPECT_TRUE(service.operations("1021").empty()) << "a bill message is not marked read by its notification";
}

TEST_F(PushRouting, ANotificationWhileTheGuideShowsOpensNothing) {
  platform::UserDefaults::standard().removeObject("isfrirstapp");
  signIn(true);
  launch(Json{{"remoteNotification", {{"_j_msgid", 3}, {"type", 3}}}});
  EXPECT_EQ(nav(), nullptr);
  platform::Application::shared().setApplicationStateForTesting(State::Inactive);
  fakes.push.arrive(Json{{"_j_msgid", 4}, {"type", 1}, {"weburl", "http://a.invalid/"}});
  EXPECT_EQ(nav(), nullptr);
}

}  // namespace
