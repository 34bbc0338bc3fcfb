// WeChat and QQ sign-in: the platform's user from the sharing client, the
// sign-in request with its uid, then either the member signed in (an account
// bound to a mobile number) or registration to bind one.
#include "LoginTestSupport.h"
#include "account/RegisterViewController.h"
#include "support/LogCapture.h"

using devservice::Reply;
using outside::FakeSharingClient;
using outside::ResponseState;
using outside::SharePlatform;
using namespace logintest;

namespace {

// One row per platform. Each row holds how to press its button, which SharePlatform the sharing
// client must be asked for, the landType expected in the request, and the regtype the binding
// screen must open with.
struct Platform {
  const char* name;
  std::function<void(LoginViewController&)> press;
  SharePlatform platform;
  const char* landType;
  int regtype;
};

// WeChat sends landType "1" and binds with regtype 2. QQ sends "2" and binds with regtype 1.
const Platform kPlatforms[] = {
    {"WeChat", [](LoginViewController& l) { l.weixinButton()->click(); }, SharePlatform::WeChat, "1", 2},
    {"QQ", [](LoginViewController& l) { l.qqButton()->click(); }, SharePlatform::QQ, "2", 1},
};

// Sets both the user's uid and its credential's uid to the same value. The answer's other fields
// keep their defaults.
FakeSharingClient::UserInfoAnswer userWithUid(const std::string& uid) {
  FakeSharingClient::UserInfoAnswer answer;
  answer.user.uid = uid;
  answer.user.credential.uid = uid;
  return answer;
}

class ThirdPartySignIn : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    // Every request in these tests should then carry "push-9" as its token.
    platform::UserDefaults::standard().setString("PushToken", "push-9");
  }
};

// An IsBinding of "1" signs the member in and announces it. Unlike password sign-in, no messaging
// login is made.
TEST_F(ThirdPartySignIn, ABoundAccountSignsInWithoutMessagingLogin) {
  const Json member = Json::parse(R"({"memberId":"10086","hx_userId":"vlk1","hx_userPwd":"p","IsBinding":"1"})");
  service.script("1002", Reply::success(member));
  for (const Platform& p : kPlatforms) {
    SCOPED_TRACE(p.name);
    // Clearing the previous pass's sign-in makes the userInfoDic and announced checks reflect this
    // platform alone.
    NetWork::getNetWork().loginOutCleanData();
    announced = 0;
    service.clearRecords();
    if (!login) {
      login = new LoginViewController();
      stack->pushViewController(login, false);
    }
    clients.sharing.userInfoAnswer = userWithUid("uid-42");
    p.press(*login);
    ASSERT_TRUE(settled());
    ASSERT_EQ(clients.sharing.userInfoCalls.back().platform, p.platform);
    ASSERT_EQ(service.received().size(), 1u);
    // A platform request leaves mobileNo and password empty. It sends the platform's landType, the
    // user's uid as openid, and the push token.
    EXPECT_EQ(service.received()[0].text,
              std::string(R"({"businessType":"1002","mobileNo":"","password":"","landType":")") + p.landType +
                  R"(","openid":"uid-42","token":"push-9"})");
    EXPECT_EQ(*NetWork::getNetWork().userInfoDic(), member);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(clients.im.loginCalls.empty());
    EXPECT_EQ(stack->viewControllers().size(), 1u);
  }
}

// The openid must reach the service yet never appear in the log, not even when the reply repeats
// it.
TEST_F(ThirdPartySignIn, NeitherTheOpenidNorThePushTokenReachesTheLog) {
  platform::UserDefaults::standard().setString("PushToken", "push-reg-5e8d21");
  testsupport::LogCapture log;
  for (const Platform& p : kPlatforms) {
    SCOPED_TRACE(p.name);
    const std::string openid = std::string("openid-") + p.name + "-9c41e7";
    // A reply that names the openid again.
    service.script("1002", Reply::success(Json{{"memberId", "10086"}, {"hx_userPwd", "im-pw-77c1"},
                                               {"openid", openid}, {"IsBinding", "1"}}));
    if (!login) {
      login = new LoginViewController();
      stack->pushViewController(login, false);
    }
    clients.sharing.userInfoAnswer = userWithUid(openid);
    p.press(*login);
    ASSERT_TRUE(settled());
    ASSERT_NE(service.received().back().text.find(openid), std::string::npos) << "the service still gets it";
    EXPECT_FALSE(log.contains(QString::fromStdString(openid))) << log.text().toStdString();
  }
  // The log shows masked placeholders where the openids would be.
  EXPECT_TRUE(log.contains(QStringLiteral("openid === *** openid2 == ***")));
  EXPECT_TRUE(log.contains(QStringLiteral("\"businessType\":\"1002\""))) << "the request itself is logged";
  // Neither the push token nor the messaging password from the reply is logged.
  for (const char* secret : {"push-reg-5e8d21", "im-pw-77c1"}) EXPECT_FALSE(log.contains(QLatin1String(secret))) << secret;
}

TEST_F(ThirdPartySignIn, AnUnboundAccountGoesOnToBindAMobileNumber) {
  struct Reply_ {
    const char* name;
    Json payload;
  };
  // None of these counts as bound: IsBinding as the number 0, no IsBinding at all, or the text
  // "2".
  const Reply_ replies[] = {{"IsBinding 0", Json{{"IsBinding", 0}, {"memberId", ""}}},
                            {"no IsBinding", Json{{"memberId", "1"}}},
                            {"IsBinding text", Json{{"IsBinding", "2"}}}};
  for (const Platform& p : kPlatforms) {
    for (const Reply_& r : replies) {
      SCOPED_TRACE(std::string(p.name) + ", " + r.name);
      service.script("1002", Reply::success(r.payload));
      clients.sharing.userInfoAnswer = userWithUid("uid-7");
      p.press(*login);
      ASSERT_TRUE(settled());
      auto* binding = qobject_cast<RegisterViewController*>(stack->topViewController());
      ASSERT_NE(binding, nullptr);
      EXPECT_EQ(binding->regtype(), p.regtype);
      // The binding screen gets the platform's regtype, the whole reply as threeLoginDic and the
      // uid as openUID, while nothing is signed in or announced.
      EXPECT_EQ(binding->threeLoginDic(), r.payload);
      EXPECT_EQ(binding->openUID(), "uid-7");
      EXPECT_EQ(NetWork::getNetWork().userInfoDic(), nullptr);
      EXPECT_EQ(announced, 0);
      stack->popToViewController(login, false);
      runPendingEvents();
    }
  }
}

TEST_F(ThirdPartySignIn, NoPlatformUserMeansCancelledAndNothingSent) {
  for (const Platform& p : kPlatforms) {
    // The sharing client's Cancel, Fail with no error and Begin states all count as cancelled.
    for (ResponseState state : {ResponseState::Cancel, ResponseState::Fail, ResponseState::Begin}) {
      SCOPED_TRACE(p.name);
      alerts.shown.clear();
      FakeSharingClient::UserInfoAnswer answer;
      answer.state = state;
      clients.sharing.userInfoAnswer = answer;
      p.press(*login);
      EXPECT_EQ(alertTexts(), std::vector<std::string>{"取消操作"});
      EXPECT_FALSE(hudShowing());
    }
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(service.operations().empty());
}

// A failure carrying kSharingNotAvailable shows kPlatformUnavailable rather than the cancelled
// alert.
TEST_F(ThirdPartySignIn, APlatformThatCannotBeReachedHereIsSaidSoNotCancelled) {
  for (const Platform& p : kPlatforms) {
    SCOPED_TRACE(p.name);
    alerts.shown.clear();
    FakeSharingClient::UserInfoAnswer answer;
    answer.state = ResponseState::Fail;
    answer.error = outside::Error{outside::kSharingNotAvailable, "not here"};
    clients.sharing.userInfoAnswer = answer;
    p.press(*login);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{LoginViewController::kPlatformUnavailable});
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(service.operations().empty());
}

TEST_F(ThirdPartySignIn, AnAnswerAfterTheScreenWentIsIgnored) {
  // With no canned answer the user request stays pending until answerUserInfo is called.
  clients.sharing.userInfoAnswer.reset();
  login->weixinButton()->click();
  stack->popViewController(false);
  runPendingEvents();
  // answerUserInfo returning true shows the pending request was still there to answer. Its late
  // answer must send nothing and show nothing.
  ASSERT_TRUE(clients.sharing.answerUserInfo(userWithUid("uid-1")));
  QCoreApplication::processEvents();
  EXPECT_TRUE(service.operations().empty());
  EXPECT_TRUE(alerts.shown.empty());
}

}  // namespace
