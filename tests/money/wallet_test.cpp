// The wallet: the summary as the service sends it (numbers, text or nothing),
// the balance mask, and where each entry leads, with the withdrawal's
// eligibility checks in their order.
#include "MoneyTestSupport.h"
#include "money/BundleWechatViewController.h"
#include "money/WeiChatMoneyViewController.h"
#include "money/ChooseZhifumaViewController.h"
#include "money/PersonalCenterViewController.h"
#include "platform/Button.h"

#include <QLabel>

using namespace moneytest;

namespace {

// Every test opens the wallet through openWallet, so it starts from a loaded summary.
class WalletTest : public MoneyScreenTest {
 protected:
  // The last "1039" request must hold exactly the business type and member id. It is then answered
  // with summary, and the hud state is left to the caller to check.
  PersonalCenterViewController* openWallet(const Json& summary) {
    auto* wallet = open(new PersonalCenterViewController());
    EXPECT_EQ(json::dump(service.operations("1039").back()),
              json::dump(Json{{"businessType", "1039"}, {"memberId", "10086"}}));
    service.answer("1039", Reply::success(summary));
    return wallet;
  }
  QString topName() const {
    // Screens are compared by class name as text, so no header is needed for screens the test
    // never touches.
    return QString::fromLatin1(top()->metaObject()->className());
  }
  // What the wallet handed the binding or withdrawal screen on top.
  Json handoff() const {
    // Only a binding or withdrawal screen yields fields. Anything else yields an empty Json, and
    // the handoff comparisons then fail.
    if (auto* bind = qobject_cast<BundleWechatViewController*>(top()))
      return Json{{"moneyString", bind->moneyString().toStdString()}};
    if (auto* withdraw = qobject_cast<WeiChatMoneyViewController*>(top()))
      return Json{{"totalAmount", withdraw->totalAmount().toStdString()},
                  {"maxString", withdraw->maxString().toStdString()},
                  {"limitTimes", withdraw->limitTimes().toStdString()},
                  {"nickNameString", withdraw->nickNameString().toStdString()}};
    return Json();
  }
};

// The element is wrapped in a one-item list. A discarded balance leaves the key out, which makes
// "missing" differ from null. For example, summary("128.50") gives
// [{"balanceTotal":"128.50","incomeAmount":"300.00","expenseAmount":"171.50"}].
Json summary(Json balance, Json income = "300.00", Json expense = "171.50") {
  Json element = Json::object();
  if (!balance.is_discarded()) element["balanceTotal"] = balance;
  element["incomeAmount"] = income;
  element["expenseAmount"] = expense;
  return Json::array({element});
}

TEST_F(WalletTest, ShowsTheSummaryAsSentAndNothingForWhatIsMissing) {
  struct Case {
    const char* what;
    Json reply;
    const char* balance;
    const char* income;
  };
  // Numbers are expected as sent (128.5 shows as "128.5", 300 as "300"), and null or missing
  // values as empty text. A reply that is not a non-empty list keeps "--" as the balance, and
  // income always keeps its prefix.
  const Case cases[] = {
      {"text", summary("128.50"), "128.50", "收入:300.00"},
      {"numbers", summary(128.5, 300), "128.5", "收入:300"},
      {"null", summary(nullptr, nullptr), "", "收入:"},
      {"missing", summary(Json(Json::value_t::discarded), nullptr), "", "收入:"},
      {"empty list keeps the layout", Json::array(), "--", "收入:"},
      {"not a list", Json{{"balanceTotal", "9"}}, "--", "收入:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PersonalCenterViewController* wallet = openWallet(c.reply);
    EXPECT_EQ(wallet->label1()->text(), c.balance);
    EXPECT_EQ(wallet->label2()->text(), c.income);
    EXPECT_FALSE(hudShowing(wallet));
    nav->popToRootViewController(false);
  }
}

TEST_F(WalletTest, MaskedBalanceStaysMaskedUntilUnmaskedOrReloaded) {
  PersonalCenterViewController* wallet = openWallet(summary("128.50"));
  wallet->maskButton()->click();
  // The expected masks have one star per character of the text they hide: six for "128.50", five
  // for "28.50" and two for the "--" of an unloaded wallet.
  EXPECT_EQ(wallet->label1()->text(), "******");
  EXPECT_EQ(wallet->label2()->text(), "收入:300.00");  // only the balance is masked
  // balanceText keeps the real value while the label is masked.
  EXPECT_EQ(wallet->balanceText(), "128.50");

  // A reload replaces the mask with the new balance, and masking it again uses the new length.
  wallet->startRequest();  // as the withdrawal screen does after a withdrawal
  service.answer("1039", Reply::success(summary("28.50")));
  EXPECT_EQ(wallet->label1()->text(), "28.50") << "a reload shows the balance";
  wallet->maskButton()->click();
  EXPECT_EQ(wallet->label1()->text(), "*****");
  wallet->maskButton()->click();
  EXPECT_EQ(wallet->label1()->text(), "28.50");

  PersonalCenterViewController* unloaded = openWallet(Json::array());
  unloaded->hidMoneyClick();
  EXPECT_EQ(unloaded->label1()->text(), "**");
  unloaded->hidMoneyClick();
  EXPECT_EQ(unloaded->label1()->text(), "");
}

TEST_F(WalletTest, WithdrawalChecksInTheirOrder) {
  struct Case {
    const char* what;
    Json balance;
    bool masked;
    Json reply;
    const char* opens;   // nullptr: stays on the wallet
    const char* alert;   // nullptr: none
  };
  // In bound the binding flag is a number while in the first case it is text, so both forms are
  // exercised. spent differs from bound only in isTakeNum "1".
  const Json bound{{"isBindWxg", 1}, {"isTakeNum", "0"}, {"TakeAmount", "500.00"}, {"TakeNum", "3"}, {"nickName", "小明"}};
  Json spent = bound;
  spent["isTakeNum"] = "1";
  // The cases fix the order of checks. Binding is checked first, so an unbound member reaches the
  // binding screen even with a zero balance and no withdrawals left. The zero balance is checked
  // next, then the count. Both masked cases show that the real balance is checked and handed on,
  // not the stars. "0.0" is expected to pass where "0" and "0.00" are refused.
  const Case cases[] = {
      {"not bound, whatever else", "0.00", false, Json{{"isBindWxg", "0"}, {"isTakeNum", 1}}, "BundleWechatViewController", nullptr},
      {"bound missing counts as not bound", "50.00", false, Json{{"isTakeNum", "0"}}, "BundleWechatViewController", nullptr},
      {"zero balance before the count", "0", false, spent, nullptr, "余额不足"},
      {"masked zero balance", "0.00", true, bound, nullptr, "余额不足"},
      {"other zeros pass", "0.0", false, bound, "WeiChatMoneyViewController", nullptr},
      {"no withdrawals left", "50.00", false, spent, nullptr, "您已经超出提现次数"},
      {"masked balance handed on unmasked", "50.00", true, bound, "WeiChatMoneyViewController", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    alerts.shown.clear();
    PersonalCenterViewController* wallet = openWallet(summary(c.balance));
    if (c.masked) wallet->hidMoneyClick();
    // The withdrawal button sends "1057" and keeps the hud up until it is answered.
    wallet->tixianclick();
    EXPECT_TRUE(hudShowing(wallet));
    service.answer("1057", Reply::success(c.reply));
    EXPECT_FALSE(hudShowing(wallet));
    if (c.alert) {
      EXPECT_EQ(alerts.messages(), std::vector<std::string>{c.alert});
      EXPECT_EQ(top(), wallet);
    } else {
      EXPECT_TRUE(alerts.shown.empty());
      EXPECT_EQ(topName(), c.opens);
      const Json handed = handoff();
      // Turns the case balance, text or number, into the text the wallet is expected to hand on.
      const std::string balance = json::stringValue(Json{{"b", c.balance}}, "b");
      // The binding screen gets the balance as moneyString and the withdrawal screen gets it as
      // totalAmount.
      EXPECT_EQ(json::stringValue(handed, c.opens == std::string("BundleWechatViewController") ? "moneyString" : "totalAmount"),
                balance);
      if (c.opens == std::string("WeiChatMoneyViewController")) {
        // The limit, count and nickname come straight from the "1057" reply in bound.
        EXPECT_EQ(json::stringValue(handed, "maxString"), "500.00");
        EXPECT_EQ(json::stringValue(handed, "limitTimes"), "3");
        EXPECT_EQ(json::stringValue(handed, "nickNameString"), "小明");
      }
    }
    nav->popToRootViewController(false);
  }
}

TEST_F(WalletTest, EntriesLeadToTheirScreens) {
  PersonalCenterViewController* wallet = openWallet(summary("10.00"));
  // These entries are expected to push their screen as soon as they are clicked, with no reply
  // needed.
  const std::pair<int, const char*> entries[] = {
      {0, "MyBillViewController"}, {3, "BindBankCardViewController"}, {4, "BindAliViewController"},
      {5, "ChooseZhifumaViewController"}};
  for (const auto& [index, screen] : entries) {
    SCOPED_TRACE(screen);
    wallet->entries().at(static_cast<std::size_t>(index))->click();
    EXPECT_EQ(topName(), screen);
    // Payment codes opened from the wallet must get isWitch "1".
    if (auto* codes = dynamic_cast<ChooseZhifumaViewController*>(top())) EXPECT_EQ(codes->isWitch(), "1");
    // The test pops back to the wallet, not the root, so the wallet pointer stays valid for the
    // next entry.
    nav->popToViewController(wallet, false);
  }

  // Bank cards: none leads to the binding form; one or more stays.
  wallet->entries().at(1)->click();
  // With one card listed, the wallet stays on top and the hud is gone. With an empty list, the
  // card creation form opens.
  service.answer("1045", Reply::success(Json::array({Json{{"cardId", "1"}}})));
  EXPECT_EQ(top(), wallet);
  EXPECT_FALSE(hudShowing(wallet));
  wallet->entries().at(1)->click();
  service.answer("1045", Reply::success(Json::array()));
  EXPECT_EQ(topName(), "CreatBankCardInfoViewController");
}

}  // namespace
