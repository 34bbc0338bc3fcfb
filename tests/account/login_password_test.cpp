// Password sign-in: the checks before any request, the exact request, what a
// successful sign-in stores and announces, the instant-messaging account made
// on the way when it is missing, and nothing at all after a failure.
#include "LoginTestSupport.h"
#include "account/RegisterViewController.h"
#include "platform/AlertView.h"
#include "platform/WindowAlertPresenter.h"
#include "support/Focus.h"

using devservice::Misbehaviour;
using devservice::Reply;
using namespace logintest;

namespace {

const Json kMember = Json::parse(R"({"memberId":"10086","hx_userId":"vlk13800138000","hx_userPwd":"im-pw",
                                      "isVL":"1","memberName":"张小明","mobileNo":"13800138000"})");

class PasswordSignIn : public LoginTest {};

// Three cases. An empty account gets the account alert even when a password is typed, so the
// account is checked first. Only a typed account with an empty password reaches the password
// alert.
TEST_F(PasswordSignIn, ChecksTheAccountThenThePasswordBeforeAnyRequest) {
  struct Case {
    const char* account;
    const char* password;
    const char* alert;
  };
  const Case cases[] = {{"", "", "请输入账号"}, {"", "secret", "请输入账号"}, {"13800138000", "", "请输入密码"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.account) + "/" + c.password);
    // alerts.shown collects across iterations. Clearing it lets each case assert exactly one alert
    // of its own.
    alerts.shown.clear();
    signIn(c.account, c.password);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].title, "提示");
    EXPECT_EQ(alerts.shown[0].message, c.alert);
    EXPECT_EQ(alerts.shown[0].buttons, std::vector<std::string>{"确定"});
    // No progress HUD shows, so validation stops before any loading state begins.
    EXPECT_FALSE(hudShowing());
  }
  // Events are processed once, after every case, so that any request queued for later would reach
  // service.operations() before the emptiness check.
  QCoreApplication::processEvents();
  EXPECT_TRUE(service.operations().empty());
}

// With WindowAlertPresenter the alert is drawn in the window itself, so keys pressed while it
// shows must not land in the sign-in fields beneath it.
TEST_F(PasswordSignIn, NothingTypedUnderTheAlertReachesTheFieldsUntilItCloses) {
  platform::WindowAlertPresenter windowAlerts;
  platform::ScopedAlertPresenter shownInTheWindow{windowAlerts};
  // The window must be active for pressKeys and pressKey to deliver their events to it.
  ASSERT_TRUE(testsupport::activate(window));
  testsupport::tapField(login->userNameTF());
  login->loginButton()->click();
  ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
  EXPECT_EQ(platform::AlertView::visibleAlerts()[0]->message(), QStringLiteral("请输入账号"));

  testsupport::pressKeys(window, "abc123");
  testsupport::pressKey(window, Qt::Key_Tab);
  testsupport::pressKeys(window, "pw");
  // "abc123", Tab and "pw" reach neither field, and the alert stays up.
  EXPECT_EQ(login->userNameTF()->text(), QString());
  EXPECT_EQ(login->passWordTF()->text(), QString());
  EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);

  // Escape closes the alert. The account field, tapped before the click, gets the keyboard back.
  testsupport::pressKey(window, Qt::Key_Escape);
  EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
  testsupport::pressKeys(window, "138");
  EXPECT_EQ(login->userNameTF()->text(), QStringLiteral("138")) << "the account field has the keyboard again";
  EXPECT_TRUE(service.operations().empty());
}

// The account and password go out byte for byte, with the spaces, plus, slash, equals, ampersand
// and Han character intact. The token field carries PushToken from UserDefaults, or "" when that
// key is absent.
TEST_F(PasswordSignIn, SendsEveryKeyAsTypedWithThePushRegistration) {
  struct Case {
    std::optional<std::string> pushToken;
    const char* expected;
  };
  const Case cases[] = {
      {"push-0a1b", R"({"businessType":"1002","mobileNo":" 138 0013","password":"a+b c/=&中","landType":"0","openid":"","token":"push-0a1b"})"},
      {std::nullopt, R"({"businessType":"1002","mobileNo":" 138 0013","password":"a+b c/=&中","landType":"0","openid":"","token":""})"},
  };
  // A refusal is enough here because only the request body is checked. It also keeps the screen
  // from signing in and leaving between the two cases.
  service.script("1002", Reply::failure("密码错误"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Clearing the records leaves received() holding only this case's request.
    service.clearRecords();
    if (c.pushToken) platform::UserDefaults::standard().setString("PushToken", *c.pushToken);
    else platform::UserDefaults::standard().removeObject("PushToken");
    signIn(QStringLiteral(" 138 0013"), QStringLiteral("a+b c/=&中"));
    ASSERT_TRUE(settled());
    ASSERT_EQ(service.received().size(), 1u);
    EXPECT_EQ(service.received()[0].text, c.expected);
  }
}

TEST_F(PasswordSignIn, StoresAndAnnouncesTheMemberLogsIntoMessagingAndReturns) {
  service.script("1002", Reply::success(kMember));
  signIn("13800138000", "secret");
  ASSERT_TRUE(settled());
  EXPECT_EQ(*NetWork::getNetWork().userInfoDic(), kMember);
  // The login record is stored as JSON text that parses back to the whole reply, not just a few of
  // its fields.
  EXPECT_EQ(json::parse(*platform::UserDefaults::standard().stringForKey(kLoginRecordKey)), kMember);
  EXPECT_EQ(announced, 1);
  ASSERT_EQ(clients.im.loginCalls.size(), 1u);
  EXPECT_EQ(clients.im.loginCalls[0].username, "vlk13800138000");
  EXPECT_EQ(clients.im.loginCalls[0].password, "im-pw");
  // On success the sign-in screen pops itself and leaves only the screen beneath it.
  EXPECT_EQ(stack->viewControllers().size(), 1u) << "back to the screen that asked";
  EXPECT_TRUE(alerts.shown.empty());
}

// Messaging login replies are used in order. After the error coded 204, the account is registered
// with the same username and password and, if that succeeds, logged in a second time. A refused
// registration means no second login. The error coded 202 leads to no registration at all.
TEST_F(PasswordSignIn, CreatesAMissingMessagingAccountAndLogsInAgain) {
  using outside::Error;
  struct Case {
    const char* name;
    std::vector<std::optional<Error>> logins;
    std::vector<std::optional<Error>> registrations;
    std::size_t loginCalls;
    std::size_t registerCalls;
  };
  const Error missing{204, "user not found"};
  const Case cases[] = {
      {"logged in", {}, {}, 1, 0},
      {"account missing, created", {missing}, {std::nullopt}, 2, 1},
      {"account missing, creation refused", {missing}, {Error{203, "exists"}}, 1, 1},
      {"other refusal", {Error{202, "wrong password"}}, {}, 1, 0},
  };
  service.script("1002", Reply::success(kMember));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clients.im.loginCalls.clear();
    clients.im.registerCalls.clear();
    clients.im.loginReplies.assign(c.logins.begin(), c.logins.end());
    clients.im.registerReplies.assign(c.registrations.begin(), c.registrations.end());
    // A successful case pops the sign-in screen and login becomes null, so each later case pushes
    // a fresh screen before signing in.
    if (!login) {
      login = new LoginViewController();
      stack->pushViewController(login, false);
    }
    signIn("13800138000", "secret");
    ASSERT_TRUE(settled());
    EXPECT_EQ(clients.im.loginCalls.size(), c.loginCalls);
    ASSERT_EQ(clients.im.registerCalls.size(), c.registerCalls);
    // Every registration reuses the member's hx_userId and hx_userPwd.
    for (const auto& call : clients.im.registerCalls) {
      EXPECT_EQ(call.username, "vlk13800138000");
      EXPECT_EQ(call.password, "im-pw");
    }
    // The application sign-in stands whatever the messaging client answers.
    EXPECT_NE(NetWork::getNetWork().userInfoDic(), nullptr) << "signed in to the application in every case";
    EXPECT_EQ(stack->viewControllers().size(), 1u);
  }
}

// Each failure kind must show exactly one alert and leave the screen up. There must be no user
// info, no stored record, no announcement and no messaging login.
TEST_F(PasswordSignIn, AFailedSignInLeavesNoRecordAndAnnouncesNothing) {
  struct Case {
    const char* name;
    std::function<void(devservice::DevService&)> script;
    const char* alert;
  };
  const Case cases[] = {
      {"refused", [](devservice::DevService& s) { s.script("1002", Reply::failure("账号或密码错误")); }, "账号或密码错误"},
      {"network", [](devservice::DevService& s) { s.misbehave("1002", Misbehaviour::ServerError); }, kNetworkFailureText},
      {"not JSON", [](devservice::DevService& s) { s.misbehave("1002", Misbehaviour::NotJson); }, kNetworkFailureText},
      {"no record", [](devservice::DevService& s) { s.script("1002", Reply::success()); },
       LoginViewController::kNoMemberRecord},
      {"record not a dictionary", [](devservice::DevService& s) { s.script("1002", Reply::success(Json::array())); },
       LoginViewController::kNoMemberRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    alerts.shown.clear();
    // Resets the misbehaviour set by an earlier case, so a case that only scripts a reply gets
    // that reply.
    service.misbehave("1002", Misbehaviour::None);
    c.script(service);
    signIn("13800138000", "secret");
    ASSERT_TRUE(settled());
    EXPECT_EQ(alertTexts(), std::vector<std::string>{c.alert});
    EXPECT_EQ(NetWork::getNetWork().userInfoDic(), nullptr);
    EXPECT_FALSE(platform::UserDefaults::standard().contains(kLoginRecordKey));
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(clients.im.loginCalls.empty());
    EXPECT_TRUE(stillOnSignIn());
  }
}

// The sign-in screen is popped before the reply arrives. The reply must still sign the member in.
TEST_F(PasswordSignIn, AReplyAfterTheMemberLeftStillSignsIn) {
  service.script("1002", Reply::success(kMember));
  signIn("13800138000", "secret");
  stack->popViewController(false);
  // Running pending events lets the popped screen be deleted, which the isNull check confirms.
  runPendingEvents();
  ASSERT_TRUE(login.isNull());
  ASSERT_TRUE(waitUntil([&] { return announced == 1; }));
  EXPECT_EQ(*NetWork::getNetWork().userInfoDic(), kMember);
  // The stack keeps its one remaining screen; nothing else is popped on the member's behalf.
  EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(PasswordSignIn, TheEyeShowsAndHidesThePassword) {
  EXPECT_EQ(login->passWordTF()->echoMode(), QLineEdit::Password);
  // Each tap toggles the echo mode. While the password shows, the button stays selected.
  login->showPasswordButton()->click();
  EXPECT_EQ(login->passWordTF()->echoMode(), QLineEdit::Normal);
  EXPECT_TRUE(login->showPasswordButton()->isSelected());
  login->showPasswordButton()->click();
  EXPECT_EQ(login->passWordTF()->echoMode(), QLineEdit::Password);
}

TEST_F(PasswordSignIn, RegistrationAndRecoveryOpenTheRegistrationScreen) {
  // The register button opens the registration screen with regtype 0; the forgot-password button
  // opens it with regtype 3.
  const std::pair<platform::Button*, int> cases[] = {{login->registerButton(), 0}, {login->forgetPasswordButton(), 3}};
  for (const auto& [button, regtype] : cases) {
    SCOPED_TRACE(regtype);
    button->click();
    auto* registration = qobject_cast<RegisterViewController*>(stack->topViewController());
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->regtype(), regtype);
    // Returning to the sign-in screen makes the next button's screen the top one again.
    stack->popToViewController(login, false);
    runPendingEvents();
  }
}

}  // namespace
