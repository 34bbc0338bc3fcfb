// Withdrawal to WeChat and the WeChat binding before it: the amount capped
// while typed (an empty one ignored; the service judges the rest), the pre-check, the check-code
// pop-up, the withdrawal and what follows it; the binding's SMS code, its
// countdown tied to the screen, and where the allowance sends the member.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "MoneyTestSupport.h"
#include "money/BundleWXPhoneViewController.h"
#include "money/BundleWechatViewController.h"
#include "money/MoneyLinks.h"
#include "money/MyBillViewController.h"
#include "money/PersonalCenterViewController.h"
#include "money/WalletPayDetail.h"
#include "money/WeiChatMoneyViewController.h"
#include "outside/FakeWeChatClient.h"
#include "platform/Button.h"
#include "support/CommaDecimalLocale.h"
#include "support/Focus.h"
#include "support/LogCapture.h"
#include "support/RealTimings.h"

using namespace moneytest;

namespace {

class WithdrawalTest : public MoneyScreenTest {
 protected:
  // The max and the center vary by test. The other arguments are fixed, so later checks can rely
  // on "小明" and "200.00".
  WeiChatMoneyViewController* openWithdrawal(const QString& max, platform::ViewController* center) {
    return open(static_cast<WeiChatMoneyViewController*>(
        links::withdrawal(max, QStringLiteral("3"), center, QStringLiteral("小明"), QStringLiteral("200.00"))));
  }
  // Types keys one by one into the focused amount field, as the member would.
  static QString typed(WeiChatMoneyViewController* screen, const QString& keys) {
    // Clearing first makes each case start from an empty field rather than from the last case's
    // text.
    screen->moneyTF()->clear();
    keysInto(screen->moneyTF(), keys);
    return screen->moneyTF()->text();
  }
  // Puts the whole text in as a single key event. The cap is then judged once on the finished
  // string, unlike typing, where it is judged key by key.
  static void paste(WeiChatMoneyViewController* screen, const QString& text) {
    screen->moneyTF()->clear();
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);  // one edit
    QCoreApplication::sendEvent(screen->moneyTF(), &press);
  }
};

TEST_F(WithdrawalTest, TheAmountIsCappedWhileTyped) {
  WeiChatMoneyViewController* screen = openWithdrawal(QStringLiteral("200"), nullptr);
  EXPECT_EQ(screen->nickNameLabel()->text(), QStringLiteral("小明"));
  EXPECT_EQ(screen->moneyTF()->placeholderText(), QStringLiteral("最多可提现金额200.00元"));
  // Traced key by key against a max of "200": "25" passes, but "250" is over, so its last key is
  // dropped. "200.5" loses its 5. With an empty max only "0." survives, so a 5 is refused while 0
  // and the point are not. A max of "abc" refuses even "1".
  const struct {
    const char* max;
    const char* keys;
    const char* left;
  } cases[] = {{"200", "250", "25"}, {"200", "200.5", "200."}, {"200", "199.99", "199.99"},
               {"", "5", ""},        {"", "0.", "0."},         {"abc", "1", ""}};
  for (const auto& c : cases) {
    screen->setMaxString(QString::fromUtf8(c.max));
    EXPECT_EQ(typed(screen, QString::fromUtf8(c.keys)), QString::fromUtf8(c.left)) << c.max << " " << c.keys;
  }
  screen->setMaxString(QStringLiteral("200"));
  paste(screen, QStringLiteral("99999"));
  // A single edit loses only its last character, so a pasted "99999" leaves "9999", which is still
  // above the max of 200.
  EXPECT_EQ(screen->moneyTF()->text(), QStringLiteral("9999")) << "one edit loses one character";
}

TEST_F(WithdrawalTest, TheCapReadsThePointWhateverTheDesktopsLanguage) {
  // The cap must read the point in "200.5" and "0.6" as a decimal point even when the locale's
  // decimal separator is a comma.
  testsupport::CommaDecimalLocale comma;
  // Skips rather than fails when the machine offers no comma-decimal locale.
  if (!comma.active()) GTEST_SKIP() << "no locale with a comma decimal point could be had";
  WeiChatMoneyViewController* screen = openWithdrawal(QStringLiteral("200"), nullptr);
  EXPECT_EQ(typed(screen, QStringLiteral("200.5")), QStringLiteral("200."));
  screen->setMaxString(QStringLiteral("0.5"));
  EXPECT_EQ(typed(screen, QStringLiteral("0.6")), QStringLiteral("0."));
}

TEST_F(WithdrawalTest, OnlyAnEmptyAmountStaysOnTheDeviceTheServiceJudgesTheRest) {
  WeiChatMoneyViewController* screen = openWithdrawal(QStringLiteral("200.00"), nullptr);
  // An empty amount is the one case refused on the device. No alert is shown and no request is
  // sent.
  paste(screen, QString());
  screen->tixianClick();
  EXPECT_TRUE(alerts.shown.empty());
  EXPECT_TRUE(service.operations().empty()) << "an empty amount is ignored";
  const struct {
    const char* pasted;
    const char* sent;
  } cases[] = {{"0", "0"}, {"9999", "999"}, {"1a", "1a"}};  // one edit loses one character at most
  for (const auto& c : cases) {
    paste(screen, QString::fromUtf8(c.pasted));
    screen->tixianClick();
    EXPECT_EQ(json::stringValue(service.operations("1059").back(), "amount"), c.sent);
    // Each refusal shows the service's message, which gives three alerts for the three cases.
    service.answer("1059", Reply::failure("金额不正确"));
  }
  EXPECT_EQ(alerts.messages().size(), 3u) << "the service's own message each time";

  paste(screen, QStringLiteral("50"));
  screen->tixianClick();
  // The memberId of 10086 comes from the fixture, and the amount is sent as the text typed.
  EXPECT_EQ(json::dump(service.operations("1059").back()),
            R"({"businessType":"1059","memberId":"10086","amount":"50"})");
  // The overlay stays up while the pre-check is waiting and goes once the answer arrives.
  EXPECT_TRUE(hudShowing(screen));
  service.answer("1059", Reply::failure("余额不足"));
  EXPECT_FALSE(hudShowing(screen));
  // A refused pre-check opens no check-code pop-up and leaves the amount in place.
  EXPECT_EQ(screen->view()->findChild<WalletPayDetail*>(), nullptr);
  EXPECT_EQ(screen->moneyTF()->text(), QStringLiteral("50")) << "kept for another try";

  screen->tixianClick();
  // Only a successful pre-check opens the pop-up. The pop-up shows the amount typed with 元 added.
  service.answer("1059", Reply::success());
  WalletPayDetail* popup = screen->view()->findChild<WalletPayDetail*>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->topLabel()->text(), QStringLiteral("微信提现"));
  EXPECT_EQ(popup->priceNumberLabel()->text(), QStringLiteral("50元"));
}

TEST_F(WithdrawalTest, AWithdrawalReloadsTheWalletAndOpensTheBillsARefusalChangesNothing) {
  auto* wallet = open(new StandInWallet());
  WeiChatMoneyViewController* screen = openWithdrawal(QStringLiteral("200.00"), wallet);
  paste(screen, QStringLiteral("50"));

  // Capture starts before the check code is sent, so any log line carrying it would be seen at the
  // end.
  testsupport::LogCapture log;
  // Sends the 1058 withdrawal with the code from the pop-up, the amount still in the field, and
  // the fixture's mobile number.
  screen->smsCallBack(QStringLiteral("12345"));
  EXPECT_EQ(json::dump(service.operations("1058").back()),
            R"({"businessType":"1058","memberId":"10086","amount":"50","checkCode":"12345","moblieNo":"13800138000"})");
  // A refusal shows only the service's message. The wallet is not reloaded and the screen stays on
  // top with its overlay gone.
  service.answer("1058", Reply::failure("验证码错误"));
  EXPECT_EQ(alerts.messages(), std::vector<std::string>{"验证码错误"}) << "the service's message";
  EXPECT_EQ(wallet->reloads, 0);
  EXPECT_EQ(top(), screen);
  EXPECT_FALSE(hudShowing(screen));

  screen->smsCallBack(QStringLiteral("12345"));
  // On success the wallet that opened the screen is reloaded once, and the bill list is pushed
  // with its isPushTo flag set.
  service.answer("1058", Reply::success());
  EXPECT_EQ(alerts.messages().back(), "提现成功!");
  EXPECT_EQ(wallet->reloads, 1);
  auto* bills = dynamic_cast<MyBillViewController*>(top());
  ASSERT_NE(bills, nullptr);
  EXPECT_TRUE(bills->isPushTo());
  EXPECT_FALSE(log.text().contains(QStringLiteral("12345"))) << "the check code never reaches the log";
}

TEST_F(WithdrawalTest, BackSkipsTheBindingScreensOnlyWhenTheyOpenedIt) {
  auto* wallet = open(new StandInWallet());
  open(static_cast<BundleWechatViewController*>(links::bindWeChat(QStringLiteral("1.00"))));
  auto* phone = open(new BundleWXPhoneViewController());
  // Here the withdrawal's center is the phone-binding screen. Back must skip both binding screens
  // and land on the wallet.
  WeiChatMoneyViewController* fromBinding = openWithdrawal(QStringLiteral("1"), phone);
  fromBinding->itemBackClick();
  EXPECT_EQ(top(), wallet);

  WeiChatMoneyViewController* fromWallet = openWithdrawal(QStringLiteral("1"), wallet);
  // A screen pushed and popped above the withdrawal checks that Back still works from the
  // withdrawal's own place in the stack.
  open(new BaseViewController());
  nav->popViewController(false);
  fromWallet->itemBackClick();
  EXPECT_EQ(top(), wallet);
  // Two controllers are left, so Back removed only the withdrawal screen and kept the wallet.
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

// The road as a person walks it, at real timings, with real mouse and key
// events to the window: from the wallet's 微信提现, one yuan typed, 提现
// double-clicked. The pre-check's answer comes between the two clicks, so
// the second lands on the check-code pop-up, where the screen's tap-to-hide-
// the-keyboard takes the focus from it; its code field lets go of the focus
// on Return too. The keyboard stays the pop-up's all along.
TEST_F(WithdrawalTest, TheCheckCodePopUpOpenedByADoubleClickHearsTheKeys) {
  // Real timings make the screen's delays and timers run at wall-clock speed instead of on the
  // test clock.
  testsupport::RealTimings realTimings;
  // The window must be active so that the synthetic mouse and key events reach its widgets.
  ASSERT_TRUE(testsupport::activate(window));
  // Clicks the middle of the widget, mapped into window coordinates, the way a real pointer would
  // hit it.
  auto click = [this](QWidget* target) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target->mapTo(&window, target->rect().center()));
  };
  // The service answers each request after a while, as a real one does.
  auto answerSoon = [this](const char* code, const Json& reply) {
    // Waits 40 ms before each answer and keeps answering while answer reports a request waiting
    // under that code.
    testsupport::letTimePass(40);
    while (service.answer(code, Reply::success(reply))) testsupport::letTimePass(40);
  };

  auto* wallet = open(new PersonalCenterViewController());
  // The wallet asks for its balance with a 1039 request when it opens.
  answerSoon("1039", Json::array({Json{{"balanceTotal", "200.00"}, {"incomeAmount", "0"}, {"expenseAmount", "0"}}}));
  click(wallet->entries().at(2));  // 微信提现
  // With isBindWxg set, the allowance reply opens the withdrawal screen directly rather than the
  // binding screens.
  answerSoon("1057", Json{{"isBindWxg", 1}, {"isTakeNum", "0"}, {"TakeAmount", "200.00"}, {"TakeNum", "3"},
                          {"nickName", "小明"}});
  WeiChatMoneyViewController* screen = nullptr;
  // Waits up to 5 s until the withdrawal screen is on top and the wallet's view is hidden, meaning
  // the push has finished.
  ASSERT_TRUE(testsupport::waitUntil(
      [&] { return (screen = dynamic_cast<WeiChatMoneyViewController*>(top())) && !wallet->view()->isVisible(); },
      5000));

  click(screen->moneyTF());
  testsupport::pressKeys(window, "1");
  ASSERT_EQ(screen->moneyTF()->text(), QStringLiteral("1"));
  click(screen->withdrawButton());
  answerSoon("1059", Json::object());
  // The second click of the double-click arrives after the pre-check's answer, so it lands on the
  // pop-up that the answer opened.
  click(screen->withdrawButton());
  // Gives the pop-up time to show and take the focus before it is checked.
  testsupport::letTimePass(300);
  const QList<WalletPayDetail*> popups = screen->view()->findChildren<WalletPayDetail*>();
  // Exactly one pop-up, so the second click did not start a second pre-check or a second pop-up.
  ASSERT_EQ(popups.size(), 1);
  // A guarded pointer, because Escape may destroy the pop-up and the later check accepts a null
  // pointer.
  QPointer<WalletPayDetail> popup = popups.front();
  EXPECT_EQ(popup->topLabel()->text(), QStringLiteral("微信提现"));
  EXPECT_TRUE(popup->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == popup)
      << "the focus came back into the pop-up";

  testsupport::pressKeys(window, "12345");
  EXPECT_EQ(popup->textField()->text(), QStringLiteral("12345")) << "typing reaches the code field";
  testsupport::pressKey(window, Qt::Key_Return);
  EXPECT_FALSE(popup->textField()->hasFocus()) << "Return lets go of the keyboard";
  testsupport::pressKey(window, Qt::Key_Escape);
  testsupport::letTimePass(50);
  // Either a destroyed or a hidden pop-up counts as closed.
  EXPECT_TRUE(!popup || !popup->isVisible()) << "Escape closed the check-code pop-up";
  EXPECT_EQ(top(), screen);
  EXPECT_EQ(screen->moneyTF()->text(), QStringLiteral("1")) << "the amount under it heard nothing";
  // No withdrawal was sent, because the code was never submitted.
  EXPECT_TRUE(service.operations("1058").empty());
}

class BindingTest : public MoneyScreenTest {
 protected:
  // The wx code and money are set before the screen opens, so the later 1062 request can carry
  // "o-open-id".
  BundleWXPhoneViewController* openPhone(const QString& money) {
    auto* phone = new BundleWXPhoneViewController();
    phone->setWxCode(QStringLiteral("o-open-id"));
    phone->setMoneyString(money);
    return open(phone);
  }
};

TEST_F(BindingTest, TheAuthorisationCarriesAFreshStateAndEachAnswerPushesThePhoneStep) {
  auto* bind = open(static_cast<BundleWechatViewController*>(links::bindWeChat(QStringLiteral("12.00"))));
  // Two clicks give two authorisation requests, so the test can compare their states.
  bind->clickBundle();
  bind->clickBundle();
  const auto& calls = clients.wechat.authCalls;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].request.scope, "snsapi_userinfo");
  EXPECT_EQ(calls[0].presenter, bind);
  EXPECT_NE(calls[0].request.state, calls[1].request.state);
  // The state is at least 16 characters and differs on each request.
  EXPECT_GE(calls[1].request.state.size(), 16u) << "not a fixed, guessable text";
  // Only the most recent state is accepted as the one awaited.
  EXPECT_TRUE(clients.wechat.acceptAuthState(calls[1].request.state))
      << "the latest request's state is the one awaited";
  // While the authorisation is pending, the client is registered under the login app id from the
  // config.
  EXPECT_EQ(clients.wechat.currentAppId(), platform::Config::current().value("wechat.loginAppId"));

  // The posted code pushes the phone step. The money and the fixture's phone number are carried
  // over, and the phone field is locked.
  platform::NotificationCenter::defaultCenter().post("wxauthcallback", nullptr, Json{{"code", "o-1"}});
  auto* phone = dynamic_cast<BundleWXPhoneViewController*>(top());
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->wxCode(), QStringLiteral("o-1"));
  EXPECT_EQ(phone->moneyString(), QStringLiteral("12.00"));
  EXPECT_EQ(phone->phoneTF()->text(), QStringLiteral("13800138000"));
  EXPECT_FALSE(phone->phoneTF()->isEnabled());
}

TEST_F(BindingTest, LeavingTheBindingOrFailingToAskGivesWeChatPayItsIdBack) {
  const std::string payId = platform::Config::current().value("wechat.payAppId");
  // Registering the pay id first mirrors the state the app is in at start-up.
  clients.wechat.registerApp(payId);  // as start-up leaves it
  auto* bind = open(static_cast<BundleWechatViewController*>(links::bindWeChat(QStringLiteral("12.00"))));
  bind->clickBundle();
  ASSERT_NE(clients.wechat.currentAppId(), payId);
  QPointer<BundleWechatViewController> left = bind;
  nav->popViewController(false);
  // The popped screen is only destroyed once pending events run, and that destruction is what
  // restores the pay id.
  runPendingEvents();
  ASSERT_TRUE(left.isNull());
  EXPECT_EQ(clients.wechat.currentAppId(), payId) << "nobody waits for the authorisation any more";
  EXPECT_FALSE(clients.wechat.authorisationPending());

  // When sending the authorisation fails, the pay id must be restored at once rather than waiting
  // for the screen to close.
  clients.wechat.sendAuthResult = false;  // WeChat could not be asked
  bind = open(static_cast<BundleWechatViewController*>(links::bindWeChat(QStringLiteral("12.00"))));
  bind->clickBundle();
  EXPECT_EQ(clients.wechat.currentAppId(), payId);
}

TEST_F(BindingTest, TheAllowanceDecidesBetweenTheWithdrawalAndTheWallet) {
  // A money of "0.00" or "abc" gives "余额不足", and isTakeNum "1" gives the over-count alert. Both
  // return to the wallet. Only "0.01" with isTakeNum "0" opens the withdrawal.
  const struct {
    const char* money;
    const char* isTakeNum;
    const char* alert;  // null: the withdrawal opens
  } cases[] = {
      {"0.00", "0", "余额不足"}, {"0.01", "0", nullptr}, {"100", "1", "您已经超出提现次数"}, {"abc", "0", "余额不足"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    alerts.shown.clear();
    auto* wallet = open(new StandInWallet());
    BundleWXPhoneViewController* phone = openPhone(QString::fromUtf8(c.money));
    phone->gotoNextClick();
    EXPECT_EQ(json::dump(service.operations("1062").back()),
              R"({"businessType":"1062","memberId":"10086","checkCode":"","wxgOpenId":"o-open-id"})")
        << "an empty code is still sent";
    // After the binding succeeds the overlay stays up, because the 1057 allowance request is now
    // waiting.
    service.answer("1062", Reply::success());
    EXPECT_TRUE(hudShowing(phone));
    service.answer(
        "1057", Reply::success(
                    Json{{"isTakeNum", c.isTakeNum}, {"TakeAmount", "0.01"}, {"TakeNum", "2"}, {"nickName", "小明"}}));
    if (c.alert) {
      EXPECT_EQ(alerts.messages(), std::vector<std::string>{c.alert});
      EXPECT_EQ(top(), wallet);
    } else {
      auto* withdraw = dynamic_cast<WeiChatMoneyViewController*>(top());
      ASSERT_NE(withdraw, nullptr);
      // The withdrawal takes its max, count and nickname from the allowance reply, and its total
      // from the phone screen's money. The phone screen becomes its center.
      EXPECT_EQ(withdraw->maxString(), QStringLiteral("0.01"));
      EXPECT_EQ(withdraw->limitTimes(), QStringLiteral("2"));
      EXPECT_EQ(withdraw->nickNameString(), QStringLiteral("小明"));
      EXPECT_EQ(withdraw->totalAmount(), QString::fromUtf8(c.money));
      EXPECT_EQ(withdraw->center(), phone);
      EXPECT_FALSE(hudShowing(phone));
    }
    // Each case starts again from the root, so stacks from earlier cases do not pile up.
    nav->popToRootViewController(false);
  }
  // A failed allowance returns to the wallet; a failed binding stays.
  auto* wallet = open(new StandInWallet());
  BundleWXPhoneViewController* phone = openPhone(QStringLiteral("5"));
  phone->gotoNextClick();
  // A refused binding keeps the phone screen open for another try.
  service.answer("1062", Reply::failure("验证码错误"));
  EXPECT_EQ(top(), phone);
  phone->gotoNextClick();
  service.answer("1062", Reply::success());
  // A refused allowance returns to the wallet, even though the binding itself succeeded.
  service.answer("1057", Reply::failure("请先绑定微信"));
  EXPECT_EQ(top(), wallet);
}

TEST_F(BindingTest, TheCodeCountdownRunsSixtySecondsAndEndsWithItsScreen) {
  BundleWXPhoneViewController* phone = openPhone(QStringLiteral("5"));
  // "12345" is rejected as a phone number before any request is sent.
  phone->phoneTF()->setText(QStringLiteral("12345"));
  phone->yzmBtnClick();
  EXPECT_EQ(alerts.messages(), std::vector<std::string>{"请输入正确的手机号!"});
  EXPECT_TRUE(service.operations().empty());

  phone->phoneTF()->setText(QStringLiteral("13800138000"));
  phone->yzmBtnClick();
  EXPECT_EQ(json::dump(service.operations("1013").back()),
            R"({"businessType":"1013","type":"4","mobileNo":"13800138000"})");
  service.answer("1013", Reply::success());
  // The countdown starts only once the 1013 request has succeeded. The button is disabled and
  // recoloured until it ends.
  EXPECT_EQ(phone->yzmBtn()->title(), QStringLiteral("60s后重新发送"));
  EXPECT_FALSE(phone->yzmBtn()->isEnabled());
  EXPECT_EQ(phone->yzmBtn()->backgroundColor(), CodeCountdown::countingColor());
  // After 59 of the 60 seconds the title reads 1s. One more second restores the button.
  clock.advance(platform::Millis(59000));
  EXPECT_EQ(phone->yzmBtn()->title(), QStringLiteral("1s后重新发送"));
  clock.advance(platform::Millis(1000));
  EXPECT_EQ(phone->yzmBtn()->title(), QStringLiteral("获取验证码"));
  EXPECT_TRUE(phone->yzmBtn()->isEnabled());
  // When the countdown has finished, time reads 61 and no timer is left pending.
  EXPECT_EQ(phone->time(), 61);
  EXPECT_EQ(clock.pendingCount(), 0u);

  phone->yzmBtnClick();
  service.answer("1013", Reply::success());
  EXPECT_EQ(clock.pendingCount(), 1u);
  nav->popViewController(false);
  runPendingEvents();
  // Popping the screen cancels its pending timer, so advancing 61 s afterwards fires nothing into
  // the destroyed screen.
  EXPECT_EQ(clock.pendingCount(), 0u) << "the countdown went with its screen";
  clock.advance(platform::Millis(61000));
}

}  // namespace
