// The registration form in its four modes: its checks in order, the request
// each mode sends and what follows, and the check-code countdown on the
// manual clock.
#include "AccountTestSupport.h"
#include "account/RegisterViewController.h"
#include "platform/Button.h"
#include "money/MemberInfoView.h"

#include <QLineEdit>

using namespace accounttest;

namespace {

// Builds registration screens on the account test fixture, whose alerts, service, stack, home,
// clients and clock the tests below read and drive.
class Registration : public AccountTest {
 protected:
  // setRegtype and setOpenUID are called before open, so the mode and the third-party id are
  // already in place when the screen is opened; uid stays empty unless a test passes one.
  RegisterViewController* form(int regtype, const std::string& uid = {}) {
    auto* screen = new RegisterViewController();
    screen->setRegtype(regtype);
    screen->setOpenUID(uid);
    return open(screen);
  }
  // Sets all three fields at once; passing an empty QString leaves a field blank, which the first
  // test uses to stop at the code or password check.
  static void fill(RegisterViewController* f, const QString& mobile, const QString& code, const QString& password) {
    f->userNameTF()->setText(mobile);
    f->yzmTF()->setText(code);
    f->passWordTF()->setText(password);
  }
};

// Each case satisfies every rule before the one it breaks, so the single alert shows the order: an
// 11-digit mobile starting with 1, then a code, a password, a length of 6 to 18, then agreement.
// The bounds are traced by 5 and 19 characters failing while 6 and 18 pass on to the agreement
// check.
TEST_F(Registration, ChecksComeInOrderAndStopBeforeAnyRequest) {
  struct Case {
    const char* mobile;
    const char* code;
    QString password;
    // The agreement starts accepted and each tap flips it: 1 or 3 taps leave it refused, while the
    // 2 taps of the next test accept it again.
    int agreeTaps;
    const char* alert;
  };
  const Case cases[] = {
      {"1380013800", "", "", 0, RegisterViewController::kBadMobile},
      {"23800138000", "123", "secret", 0, RegisterViewController::kBadMobile},
      {"13800138000", "", "", 0, RegisterViewController::kCodeMissing},
      {"13800138000", "12345", "", 0, RegisterViewController::kPasswordMissing},
      {"13800138000", "12345", "abcde", 0, RegisterViewController::kPasswordLength},
      {"13800138000", "12345", QString(19, 'a'), 0, RegisterViewController::kPasswordLength},
      {"13800138000", "12345", "abcdef", 1, RegisterViewController::kNotAgreed},
      {"13800138000", "12345", QString(18, 'a'), 3, RegisterViewController::kNotAgreed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mobile) + " / " + c.password.toStdString() + " / taps " + std::to_string(c.agreeTaps));
    // Cleared per case so each case expects exactly one message, its own.
    alerts.shown.clear();
    RegisterViewController* f = form(0);
    fill(f, QString::fromLatin1(c.mobile), QString::fromLatin1(c.code), c.password);
    for (int i = 0; i < c.agreeTaps; ++i) f->agreeBtn()->click();
    f->nextBtn()->click();
    EXPECT_EQ(alerts.messages(), std::vector<std::string>{c.alert});
    // Popping without animation returns to the root, so every case gets a fresh screen with the
    // agreement in its starting state.
    stack->popToRootViewController(false);
  }
  // Pending events run first, so a request any case queued for later would still show up in the
  // operations list.
  QCoreApplication::processEvents();
  EXPECT_TRUE(service.operations().empty());
}

TEST_F(Registration, EachModeSendsItsRequestAndTheNewMemberIsSignedIn) {
  const Json member{{"memberId", "20001"}, {"hx_userId", "vlk13900000001"}, {"hx_userPwd", "im-7f"}, {"mobileNo", "13900000001"}};
  // One scripted success for 1001 serves all four modes; each mode counts its own request through
  // sent.
  service.script("1001", Reply::success(member));
  struct Mode {
    int regtype;
    const char* title;
    bool agreement;
    const char* regeditType;
    const char* wx;
    const char* qq;
  };
  // Modes 0 and 7 register with the agreement shown and regeditType 0; mode 1 binds with openId_qq
  // and regeditType 2; mode 2 binds with openId_wx and regeditType 1.
  const Mode modes[] = {{0, "注册", true, "0", "", ""},
                        {1, "确认绑定", false, "2", "", "uid-q"},
                        {2, "确认绑定", false, "1", "uid-w", ""},
                        {7, "注册", true, "0", "", ""}};
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.regtype);
    // Signing out clears the previous mode's member, so the userInfoDic check below can only pass
    // on this mode's sign-in.
    NetWork::getNetWork().loginOutCleanData();
    // Modes 0 and 7 are also handed uid-w, yet their expected bodies carry empty openIds, so the
    // id is sent only in the binding modes.
    RegisterViewController* f = form(m.regtype, m.regtype == 1 ? "uid-q" : "uid-w");
    EXPECT_EQ(f->nextBtn()->title().toStdString(), m.title);
    EXPECT_EQ(f->downView()->isVisible(), m.agreement);
    fill(f, QStringLiteral("13900000001"), QStringLiteral("12345"), QStringLiteral("abcdef"));
    if (m.agreement) {
      f->agreeBtn()->click();
      f->agreeBtn()->click();  // twice: agreed again
    }
    const std::size_t sent = service.operations("1001").size();
    f->nextBtn()->click();
    // A successful registration or binding leaves home on top of the stack.
    ASSERT_TRUE(waitUntil([&] { return stack->topViewController() == home; }));
    EXPECT_EQ(service.operations("1001").size(), sent + 1);
    EXPECT_EQ(service.received().back().text,
              std::string(R"({"businessType":"1001","type":"1","mobileNo":"13900000001","password":"abcdef",)") +
                  R"("checkCode":"12345","regeditType":")" + m.regeditType + R"(","openId_wx":")" + m.wx +
                  R"(","openId_qq":")" + m.qq + R"(","token":""})");
    ASSERT_NE(NetWork::getNetWork().userInfoDic(), nullptr);
    EXPECT_EQ(*NetWork::getNetWork().userInfoDic(), member);
  }
  // One IM registration per mode, four in all; the IM user and password come from the member's
  // hx_userId and hx_userPwd.
  ASSERT_EQ(clients.im.registerCalls.size(), 4u);
  EXPECT_EQ(clients.im.registerCalls.back().username, "vlk13900000001");
  EXPECT_EQ(clients.im.loginCalls.back().password, "im-7f");
  EXPECT_FALSE(window.findChildren<MemberInfoView*>().isEmpty()) << "the membership notice is laid over";
}

// Recovery (mode 3) hides the agreement and asks for no overlay, signs nobody in and goes back
// home with a single alert.
TEST_F(Registration, RecoverySendsTypeTwoAndNewPasswordWithoutOverlayThenReturns) {
  service.script("1003", Reply::success());
  service.script("1013", Reply::success());
  RegisterViewController* f = form(3);
  EXPECT_EQ(f->nextBtn()->title(), QStringLiteral("完成"));
  EXPECT_FALSE(f->downView()->isVisible());
  fill(f, QStringLiteral("13800138000"), QString(), QString());
  // The code request is sent as soon as the mobile is filled, before the code and password exist.
  f->yzmBtn()->click();
  ASSERT_TRUE(waitUntil([&] { return f->countdown().running(); }));
  EXPECT_EQ(service.received().back().text, R"({"businessType":"1013","type":"2","mobileNo":"13800138000"})");
  fill(f, QStringLiteral("13800138000"), QStringLiteral("12345"), QStringLiteral("newpass"));
  f->nextBtn()->click();
  EXPECT_FALSE(platform::hudShowing(*f));
  ASSERT_TRUE(waitUntil([&] { return stack->topViewController() == home; }));
  EXPECT_EQ(service.received().back().text,
            R"({"businessType":"1003","mobileNo":"13800138000","password":"newpass","checkCode":"12345"})");
  EXPECT_EQ(alerts.messages(), std::vector<std::string>{RegisterViewController::kRecovered});
  // Recovery stores no member, unlike the four modes of the previous test.
  EXPECT_EQ(NetWork::getNetWork().userInfoDic(), nullptr);
}

TEST_F(Registration, AReplyThatIsNeitherSuccessNorFailureGivesTheCodeButtonBack) {
  // The button takes no tap while its request is on its way; a reply that
  // calls neither callback still ends that.
  RegisterViewController* f = form(0);
  f->userNameTF()->setText(QStringLiteral("13800138000"));
  // A result of 2 is scripted as a reply that calls neither the success nor the failure callback.
  service.script("1013", Reply::success().withResult(Json(2)));
  f->yzmBtn()->click();
  ASSERT_TRUE(received("1013"));
  EXPECT_TRUE(waitUntil([&] { return f->yzmBtn()->isEnabled() && !platform::hudShowing(*f); }));
  EXPECT_FALSE(f->countdown().running());
  // The button is back in its ready colour, not the countdown's.
  EXPECT_EQ(f->yzmBtn()->backgroundColor(), CodeCountdown::readyColor());
  // The second tap sends a second 1013, so the button really takes taps again.
  f->yzmBtn()->click();
  EXPECT_TRUE(received("1013", 2));
}

TEST_F(Registration, TheCodeButtonCountsDownSixtySecondsOnlyAfterASentCode) {
  RegisterViewController* f = form(0);
  f->userNameTF()->setText(QStringLiteral("13800138000"));
  // A refused code request must not start the countdown.
  service.script("1013", Reply::failure("发送太频繁"));
  f->yzmBtn()->click();
  ASSERT_TRUE(received("1013"));
  // Lets the failure reply and anything it schedules run before checking the button.
  settle();
  EXPECT_TRUE(f->yzmBtn()->isEnabled()) << "a refused code leaves the button usable";
  EXPECT_EQ(f->yzmBtn()->title(), QStringLiteral("获取验证码"));

  service.script("1013", Reply::success());
  f->yzmBtn()->click();
  ASSERT_TRUE(waitUntil([&] { return f->countdown().running(); }));
  EXPECT_FALSE(f->yzmBtn()->isEnabled());
  EXPECT_EQ(f->yzmBtn()->title(), QStringLiteral("60s后重新发送"));
  // 59 000 ms on the manual clock take the title from 60 s down to 1 s, one second per tick, while
  // the button stays disabled.
  clock.advance(platform::Millis(59000));
  EXPECT_EQ(f->yzmBtn()->title(), QStringLiteral("1s后重新发送"));
  EXPECT_FALSE(f->yzmBtn()->isEnabled());
  // The last second ends the countdown: the title and the enabled state come back and the time is
  // reset to kStart, ready for another code.
  clock.advance(platform::Millis(1000));
  EXPECT_EQ(f->yzmBtn()->title(), QStringLiteral("获取验证码"));
  EXPECT_TRUE(f->yzmBtn()->isEnabled());
  EXPECT_EQ(f->countdown().time(), CodeCountdown::kStart);

  // A countdown ends with its screen.
  f->yzmBtn()->click();
  ASSERT_TRUE(waitUntil([&] { return f->countdown().running(); }));
  // Popping the screen while counting must cancel its timer: no timer is left on the clock, and
  // advancing 61 s afterwards must not touch the closed screen.
  stack->popViewController(false);
  runPendingEvents();
  EXPECT_EQ(clock.pendingCount(), 0u);
  clock.advance(platform::Millis(61000));
}

}  // namespace
