// The SMS check-code button of every form that has one, tapped as a person
// taps it: a double tap sends one code request, and its reply gives the
// button back (a refusal or a dead network at once, a sent code after the
// sixty-second countdown).
#include "account/RegisterViewController.h"
#include "money/BundleWXPhoneViewController.h"
#include "money/CreatBankCardInfoViewController.h"
#include "money/WalletPayDetail.h"
#include "platform/Button.h"
#include "money/MoneyTestSupport.h"
#include "shell/CodeCountdown.h"
#include "support/RealTimings.h"

#include <QLineEdit>

#include <functional>

using moneytest::Reply;

namespace {

// How far apart the two taps of a double tap land.
constexpr int kDoubleTapMs = 150;

struct NoOwner : WalletPayOwner {
  void smsCallBack(const QString&) override {}
};

// A signed-in member with a mobile number, the service answered in-process.
class CodeButtonTest : public moneytest::MoneyScreenTest {
 protected:
  RegisterViewController* registration(int regtype) {
    auto* form = new RegisterViewController();
    form->setRegtype(regtype);
    open(form);
    form->userNameTF()->setText(QStringLiteral("13800138000"));
    return form;
  }
  // Taps the button where it shows: whatever lies on top there takes the tap.
  void tap(platform::Button* button) {
    tapOnScreen(button);
    runPendingEvents();
  }
  void doubleTap(platform::Button* button) {
    tap(button);
    testsupport::letTimePass(kDoubleTapMs);
    tap(button);
  }
  std::size_t sent() const { return service.operations("1013").size(); }
  NoOwner owner;
};

TEST_F(CodeButtonTest, ADoubleTapSendsOneCodeRequestAndTheReplyGivesTheButtonBack) {
  struct Form {
    const char* what;
    std::function<platform::Button*()> open;
    const char* idleTitle;  // after a countdown
  };
  const Form forms[] = {
      {"registration", [this] { return registration(0)->yzmBtn(); }, "获取验证码"},
      {"password recovery", [this] { return registration(3)->yzmBtn(); }, "获取验证码"},
      {"WeChat binding",
       [this] {
         auto* form = new BundleWXPhoneViewController();
         form->setWxCode(QStringLiteral("wx-open-id"));
         open(form);
         return form->yzmBtn();
       },
       "获取验证码"},
      {"bank card",
       [this] {
         auto* form = new CreatBankCardInfoViewController();
         open(form);
         form->textFiled4()->setText(QStringLiteral("13800138000"));
         return form->codeBtn();
       },
       "点击获取"},
      {"wallet check-code pop-up",
       [this] {
         return WalletPayDetail::showOver(opener->view(), &owner, QStringLiteral("12.00元"))->yzmBtn();
       },
       "获取验证码"},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.what);
    service.answerAll([](const Json&) { return Reply::success(); });  // nothing left over from the form before
    nav->popToRootViewController(false);
    runPendingEvents();
    const std::size_t before = sent();
    platform::Button* button = f.open();
    runPendingEvents();
    const QString layoutTitle = button->title();
    const QColor layoutColour = button->backgroundColor();

    doubleTap(button);
    ASSERT_EQ(sent(), before + 1) << "one text message for a double tap";
    EXPECT_FALSE(button->isEnabled()) << "no tap is taken while the request is on its way";

    // A refusal, then a dead network: the button is usable again at once, as it was.
    service.answer("1013", Reply::failure("发送太频繁"));
    runPendingEvents();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->title(), layoutTitle);
    EXPECT_EQ(button->backgroundColor(), layoutColour);
    doubleTap(button);
    ASSERT_EQ(sent(), before + 2);
    service.failNetwork("1013");
    runPendingEvents();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->backgroundColor(), layoutColour);

    // A sent code: the countdown takes no tap for sixty seconds, then one goes again.
    doubleTap(button);
    ASSERT_EQ(sent(), before + 3);
    service.answer("1013", Reply::success());
    runPendingEvents();
    EXPECT_EQ(button->title(), QStringLiteral("60s后重新发送"));
    EXPECT_EQ(button->backgroundColor(), CodeCountdown::countingColor());
    tap(button);
    EXPECT_EQ(sent(), before + 3);
    clock.advance(platform::Millis(60000));
    EXPECT_EQ(button->title(), QString::fromUtf8(f.idleTitle));
    EXPECT_TRUE(button->isEnabled());
    doubleTap(button);
    EXPECT_EQ(sent(), before + 4);
    service.answer("1013", Reply::success());
    runPendingEvents();
    EXPECT_EQ(service.pendingCount("1013"), 0u);
    // The form goes with its countdown running.
    for (QWidget* w = button; w; w = w->parentWidget())
      if (auto* popup = qobject_cast<WalletPayDetail*>(w)) popup->closeSlefClick();
    runPendingEvents();
  }
}

}  // namespace
