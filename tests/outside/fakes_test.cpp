/*
 * Checks the scriptable fake clients. Each fake records its calls and lets the test decide the
 * outcome: sharing and payment callbacks wait until the test answers them, WeChat responses are
 * queued for return URLs, and push logins are posted on demand. The instant-messaging fake,
 * installed through ScopedFakeClients, answers logins from a scripted list, lets the test fire
 * delegate events, and logs its calls to EventLog.
 */
#include "outside/FakeClients.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QObject>

using namespace outside;

TEST(FakeSharingClient, RegistrationAsksTheApplicationForEachPlatform) {
  FakeSharingClient sharing;
  WeChatDelegate appDelegate;
  std::vector<int> asked;
  // The first callback gets a connector for each platform and the second a configuration; both are
  // called once per listed platform, in list order.
  sharing.registerApp(
      "sharing-key", {SharePlatform::SinaWeibo, SharePlatform::WeChat, SharePlatform::QQ},
      [&](SharePlatform p, PlatformConnector& connector) {
        asked.push_back(static_cast<int>(p));
        if (p == SharePlatform::QQ) connector.connectQQ();
        if (p == SharePlatform::WeChat) connector.connectWeChat(&appDelegate);
      },
      [&](SharePlatform p, PlatformConfiguration& configuration) {
        if (p == SharePlatform::QQ) configuration.setupQQ("qq-id", "qq-key", AuthType::Sso);
        if (p == SharePlatform::WeChat) configuration.setupWeChat("wx-pay", "wx-secret");
        if (p == SharePlatform::SinaWeibo) configuration.setupSinaWeibo("wb-key", "wb-secret", "http://r", AuthType::Both);
      });

  // Platforms are compared as their integer values in list order: SinaWeibo, WeChat and QQ convert
  // to 1, 997 and 998.
  EXPECT_EQ(asked, (std::vector{1, 997, 998}));
  // The fake keeps what registration set up, so the test can read back the app key, the
  // connections and each platform's settings.
  const SharingRegistration* registration = sharing.registration();
  ASSERT_TRUE(registration);
  EXPECT_EQ(registration->appKey, "sharing-key");
  EXPECT_TRUE(registration->connector.qqConnected());
  EXPECT_EQ(registration->connector.weChatReceiver(), &appDelegate);
  const auto& settings = registration->configuration.settings();
  EXPECT_EQ(settings.at(SharePlatform::QQ).authType, AuthType::Sso);
  EXPECT_EQ(settings.at(SharePlatform::WeChat).appSecret, "wx-secret");
  EXPECT_EQ(settings.at(SharePlatform::SinaWeibo).redirectUri, "http://r");
}

TEST(FakeSharingClient, SignInAndShareWaitUntilAnsweredUnlessScripted) {
  FakeSharingClient sharing;
  std::vector<std::string> seen;
  // The fake holds this callback instead of answering, so seen stays empty until answerUserInfo
  // runs it.
  sharing.getUserInfo(SharePlatform::WeChat, [&](ResponseState state, const SocialUser& user, const auto&) {
    seen.push_back(state == ResponseState::Success ? "user:" + user.uid : "no user");
  });
  EXPECT_TRUE(seen.empty());
  SocialUser user;
  user.uid = "wx-uid";
  EXPECT_TRUE(sharing.answerUserInfo({ResponseState::Success, user, std::nullopt}));
  // The earlier answer used up the waiting request, so a second answer finds nothing and returns
  // false.
  EXPECT_FALSE(sharing.answerUserInfo({})) << "nothing is waiting any more";

  // Setting shareAnswer before share makes the fake answer at once with that state, while still
  // recording the call in shareCalls.
  sharing.shareAnswer = FakeSharingClient::ShareAnswer{ResponseState::Cancel, std::nullopt};
  ShareParams params;
  params.type = ShareContentType::WebPage;
  sharing.share(SharePlatform::WeChatTimeline, params, [&](ResponseState state, const auto&) {
    seen.push_back(state == ResponseState::Cancel ? "cancelled" : "other");
  });

  EXPECT_EQ(seen, (std::vector<std::string>{"user:wx-uid", "cancelled"}));
  ASSERT_EQ(sharing.shareCalls.size(), 1u);
  EXPECT_EQ(sharing.shareCalls[0].platform, SharePlatform::WeChatTimeline);
}

TEST(FakeWeChatClient, ReturnUrlDeliversTheQueuedResponse) {
  FakeWeChatClient wechat;
  struct : WeChatDelegate {
    std::vector<int> codes;
    void onResp(const WeChatResponse& r) override { codes.push_back(r.errCode); }
  } receiver;

  // With nothing queued the URL is not handled, but it is still recorded: openedUrls counts both
  // calls below.
  EXPECT_FALSE(wechat.handleOpenURL(QUrl("wx://pay"), &receiver));
  WeChatResponse cancelled;
  cancelled.kind = WeChatResponse::Kind::Pay;
  cancelled.errCode = WeChatErrorCode::kUserCancel;
  wechat.queueResponse(cancelled);
  EXPECT_TRUE(wechat.handleOpenURL(QUrl("wx://pay"), &receiver));
  // deliverResponse needs no URL. It reaches the receiver given to the last handleOpenURL, and a
  // default response carries errCode 0.
  EXPECT_TRUE(wechat.deliverResponse(WeChatResponse{}));

  EXPECT_EQ(receiver.codes, (std::vector{WeChatErrorCode::kUserCancel, 0}));
  EXPECT_EQ(wechat.openedUrls.size(), 2u);
}

TEST(FakeAlipayClient, PaymentCallbackRunsWhenTheTestCompletesIt) {
  FakeAlipayClient alipay;
  // With no payment waiting there is nothing to complete, so the call returns false.
  EXPECT_FALSE(alipay.completeLatestPayment(FakeAlipayClient::result("9000")));
  std::string status;
  alipay.payOrder("partner=\"1\"", "vlk", [&](const Json& r) { status = json::stringValue(r, "resultStatus"); });
  ASSERT_EQ(alipay.payCalls.size(), 1u);
  EXPECT_EQ(alipay.payCalls[0].fromScheme, "vlk");
  // Runs the callback stored by the latest payOrder with the given result; kPaid reads back as the
  // status "9000".
  EXPECT_TRUE(alipay.completeLatestPayment(FakeAlipayClient::result(AlipayResultStatus::kPaid)));
  EXPECT_EQ(status, "9000");
}

TEST(FakePushClient, LogInPostsTheNotificationWithTheNewId) {
  FakePushClient push;
  QObject owner;
  std::vector<std::string> ids;
  platform::NotificationCenter::defaultCenter().addObserver(&owner, kPushNetworkDidLoginNotification,
                                                            [&](const auto&) { ids.push_back(push.registrationID()); });
  // Each logIn sets the id before posting the notification, so the observer reads reg-1 and then
  // reg-2.
  push.logIn("reg-1");
  push.logIn("reg-2");
  EXPECT_EQ(ids, (std::vector<std::string>{"reg-1", "reg-2"}));
}

TEST(FakeInstantMessagingClient, ScriptedLoginAndFiredEventsReachDelegates) {
  ScopedFakeClients fakes;
  // Only the first login takes the scripted reply. The registration and the login after it
  // succeed, and the session then holds the username.
  fakes.im.loginReplies = {Error{ImErrorCode::kUserNotFound, "no user"}};
  EXPECT_EQ(Clients::im().login("hx", "pw")->code, ImErrorCode::kUserNotFound);
  EXPECT_FALSE(Clients::im().registerUser("hx", "pw"));
  EXPECT_FALSE(Clients::im().login("hx", "pw"));
  EXPECT_EQ(fakes.im.currentUsername(), "hx");

  struct Helper : ImClientDelegate, ImContactManagerDelegate {
    std::vector<std::string> events;
    void userAccountDidLoginFromOtherDevice() override { events.push_back("other device"); }
    void friendRequestDidApprove(const std::string& user) override { events.push_back("approved " + user); }
  } helper;
  Clients::im().addClientDelegate(&helper);
  Clients::im().addContactManagerDelegate(&helper);
  // Calls the event on every client delegate added so far. After removeClientDelegate the same
  // call reaches nobody, which leaves helper with one "other device".
  fakes.im.forEachClientDelegate([](ImClientDelegate& d) { d.userAccountDidLoginFromOtherDevice(); });
  fakes.im.forEachContactManagerDelegate([](ImContactManagerDelegate& d) { d.friendRequestDidApprove("kefu"); });
  Clients::im().removeClientDelegate(&helper);
  fakes.im.forEachClientDelegate([](ImClientDelegate& d) { d.userAccountDidLoginFromOtherDevice(); });

  EXPECT_EQ(helper.events, (std::vector<std::string>{"other device", "approved kefu"}));
  EXPECT_EQ(EventLog::shared().indexOf("im.addDelegate:client"), EventLog::shared().indexOf("im.login:hx") + 3)
      << "login, register, login, then the delegates";
}
