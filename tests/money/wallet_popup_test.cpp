// The check-code pop-up: the code request by mode, the five-character code,
// confirming before and after a code was sent, and the resend countdown on
// the manual clock, which ends with the pop-up.
#include "MoneyTestSupport.h"
#include "money/WalletPayDetail.h"
#include "platform/Button.h"
#include "support/WaitUntil.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

using namespace moneytest;

namespace {

struct PopupOwner : WalletPayOwner {
  void smsCallBack(const QString& code) override { codes << code; }
  QStringList codes;
};

class WalletPopupTest : public MoneyScreenTest {
 protected:
  WalletPayDetail* popup(bool withdrawal = false) {
    auto* p = WalletPayDetail::showOver(opener->view(), &owner, QStringLiteral("12.00元"));
    if (withdrawal) p->setTopString();
    return p;
  }
  void runPending() { runPendingEvents(); }
  PopupOwner owner;
};

TEST_F(WalletPopupTest, TheCodeRequestCarriesTheMobileNumberAndTheMode) {
  for (bool withdrawal : {false, true}) {
    WalletPayDetail* p = popup(withdrawal);
    EXPECT_EQ(p->geometry(), opener->view()->rect());
    EXPECT_EQ(p->priceNumberLabel()->text(), QStringLiteral("12.00元"));
    EXPECT_EQ(p->topLabel()->text(), withdrawal ? QStringLiteral("微信提现") : QStringLiteral("钱包支付"));
    EXPECT_EQ(p->bigBtn()->title(), withdrawal ? QStringLiteral("确认提现") : QStringLiteral("确认支付"));
    EXPECT_EQ(p->isWeiChat(), withdrawal);
    p->sendSMS();
    EXPECT_EQ(json::dump(service.operations("1013").back()),
              std::string(R"({"businessType":"1013","mobileNo":"13800138000","type":")") + (withdrawal ? "4" : "3") +
                  "\"}");
    EXPECT_FALSE(hudShowing(opener));
    service.failNetwork("1013");
    EXPECT_FALSE(p->issend());
    EXPECT_TRUE(p->yzmBtn()->isEnabled());  // a refused request leaves the button usable
    p->closeSlefClick();
  }
}

TEST_F(WalletPopupTest, CodeRulesAndConfirming) {
  WalletPayDetail* p = popup();
  p->textField()->setText(QStringLiteral("123456"));
  EXPECT_EQ(p->textField()->text(), QStringLiteral("12345"));
  p->textField()->setText(QStringLiteral("12345678"));
  EXPECT_EQ(p->textField()->text(), QStringLiteral("12345"));

  // A code typed before any code was sent closes the pop-up without the owner.
  QPointer<WalletPayDetail> early = p;
  p->gotoNextBtnClick();
  runPending();
  EXPECT_TRUE(early.isNull());
  EXPECT_TRUE(owner.codes.isEmpty());

  // An empty code is refused with an alert; the pop-up stays.
  p = popup();
  p->gotoNextBtnClick();
  EXPECT_EQ(alerts.messages().back(), "请输入验证码");
  EXPECT_TRUE(p->isVisible());

  p->sendSMS();
  service.answer("1013", Reply::success());
  EXPECT_TRUE(p->issend());
  p->textField()->setText(QStringLiteral("12345"));
  QPointer<WalletPayDetail> sent = p;
  p->gotoNextBtnClick();
  runPending();
  EXPECT_EQ(owner.codes, QStringList{QStringLiteral("12345")});
  EXPECT_TRUE(sent.isNull());
}

TEST_F(WalletPopupTest, AnOwnerThatWentAwayIsNotCalled) {
  struct Guarded : QObject, WalletPayOwner {
    void smsCallBack(const QString&) override { ++calls; }
    int calls = 0;
  };
  auto* guarded = new Guarded();
  WalletPayDetail* p = WalletPayDetail::showOver(opener->view(), guarded, QStringLiteral("1元"));
  delete guarded;
  p->sendSMS();
  service.answer("1013", Reply::success());
  p->textField()->setText(QStringLiteral("11111"));
  QPointer<WalletPayDetail> alive = p;
  p->gotoNextBtnClick();  // must not reach the deleted owner
  runPending();
  EXPECT_TRUE(alive.isNull());
}

TEST_F(WalletPopupTest, TheCountdownOnTheManualClock) {
  WalletPayDetail* p = popup();
  EXPECT_EQ(p->yzmBtn()->title(), QStringLiteral("获取验证码"));
  p->sendSMS();
  service.answer("1013", Reply::success());
  EXPECT_EQ(p->yzmBtn()->title(), QStringLiteral("60s后重新发送"));
  EXPECT_FALSE(p->yzmBtn()->isEnabled());
  EXPECT_EQ(p->time(), 60);
  clock.advance(platform::Millis(59000));
  EXPECT_EQ(p->yzmBtn()->title(), QStringLiteral("1s后重新发送"));
  EXPECT_FALSE(p->yzmBtn()->isEnabled());
  clock.advance(platform::Millis(1000));
  EXPECT_EQ(p->yzmBtn()->title(), QStringLiteral("获取验证码"));
  EXPECT_TRUE(p->yzmBtn()->isEnabled());
  EXPECT_EQ(p->time(), 61);
  EXPECT_EQ(clock.pendingCount(), 0u);
  EXPECT_TRUE(p->issend());  // a code can still be confirmed after the countdown

  // A second request while the first is on its way sends nothing: one code, one countdown.
  p->sendSMS();
  p->sendSMS();
  EXPECT_EQ(service.pendingCount("1013"), 1u);
  clock.advance(platform::Millis(10000));
  service.answer("1013", Reply::success());
  EXPECT_EQ(p->yzmBtn()->title(), QStringLiteral("60s后重新发送"));
  EXPECT_EQ(clock.pendingCount(), 1u);
  clock.advance(platform::Millis(3000));
  EXPECT_EQ(p->yzmBtn()->title(), QStringLiteral("57s后重新发送"));
}

TEST_F(WalletPopupTest, TheCountdownEndsWithThePopup) {
  // Closed by the member in the middle of the countdown.
  WalletPayDetail* p = popup();
  p->sendSMS();
  service.answer("1013", Reply::success());
  ASSERT_EQ(clock.pendingCount(), 1u);
  p->closeSlefClick();
  runPending();
  EXPECT_EQ(clock.pendingCount(), 0u);
  clock.advance(platform::Millis(120000));

  // Its owner's screen goes away with the pop-up on it.
  auto* screen = open(new BaseViewController());
  p = WalletPayDetail::showOver(screen->view(), &owner, QStringLiteral("1元"));
  p->sendSMS();
  service.answer("1013", Reply::success());
  ASSERT_EQ(clock.pendingCount(), 1u);
  nav->popViewController(false);
  runPending();
  EXPECT_EQ(clock.pendingCount(), 0u);
  clock.advance(platform::Millis(120000));

  // A reply that arrives after the pop-up closed starts nothing.
  p = popup();
  p->sendSMS();
  p->closeSlefClick();
  runPending();
  service.answer("1013", Reply::success());
  EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(WalletPopupTest, TheBoxLiftsWhileTheCodeIsTyped) {
  WalletPayDetail* p = popup();
  const int restingTop = p->topLabel()->parentWidget()->y();
  QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
  QCoreApplication::sendEvent(p->textField(), &in);
  EXPECT_EQ(p->centerViewY(), -110);
  EXPECT_EQ(p->topLabel()->parentWidget()->y(), restingTop - 110);
  QCoreApplication::sendEvent(p->textField(), &out);
  EXPECT_EQ(p->centerViewY(), 0);
  EXPECT_EQ(p->topLabel()->parentWidget()->y(), restingTop);
  // The owner's view changes size: the pop-up follows.
  opener->view()->resize(320, 480);
  EXPECT_EQ(p->size(), QSize(320, 480));
}

TEST_F(WalletPopupTest, TheAmountUnderneathStopsTakingKeys) {
  QWidget screen;
  auto* amount = new QLineEdit(&screen);
  screen.show();
  screen.activateWindow();
  amount->setFocus();
  ASSERT_TRUE(testsupport::waitUntil([&] { return amount->hasFocus(); }, 2000)) << "the window never became active";
  WalletPayDetail::showOver(&screen, &owner, QStringLiteral("12.00元"));
  EXPECT_FALSE(amount->hasFocus());
}

}  // namespace
