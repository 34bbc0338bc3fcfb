// The membership: the status screen in each state, the purchase screen's
// checks, which payment returns complete a purchase (only its own), what a
// completed purchase changes, and the membership notice's buttons.
#include "MoneyTestSupport.h"
#include "community/NewShareViewController.h"
#include "money/BuyVipViewController.h"
#include "money/MemberInfoView.h"
#include "money/PayOnlineViewController.h"
#include "money/VIPStatusViewController.h"
#include "money/VipSearchViewController.h"
#include "money/WalletPayDetail.h"
#include "platform/Button.h"
#include "platform/UserDefaults.h"

#include <QLabel>
#include <QLineEdit>

using namespace moneytest;
using money::PendingPayment;

namespace {

// The state is Json so tests can pass text, a number or null. The features are named "特权1" to
// "特权N". The price, days and buy date feed the dates test.
Json status(Json state, int features = 3) {
  Json list = Json::array();
  for (int i = 0; i < features; ++i) list.push_back(Json{{"content", "特权" + std::to_string(i + 1)}});
  return Json{{"memberState", state}, {"price", "99.00"}, {"expires", "12个月"}, {"surplusDays", "300"},
              {"buyDate", "2026-02-17"}, {"list", list}};
}

class MembershipTest : public MoneyScreenTest {
 protected:
  // The HUD must show while 1050 is pending and hide once it is answered.
  VIPStatusViewController* openStatus(const Json& reply) {
    auto* screen = open(new VIPStatusViewController());
    EXPECT_TRUE(hudShowing(screen));
    service.answer("1050", Reply::success(reply));
    EXPECT_FALSE(hudShowing(screen));
    return screen;
  }
  // Taps the status screen's lower button, expects a purchase screen on top, and answers its 1034
  // with the given balance. If no purchase screen appears, it records a failure and returns null.
  BuyVipViewController* openPurchase(Json state, const char* balance = "200.00") {
    VIPStatusViewController* status_ = openStatus(status(std::move(state)));
    status_->downBtn()->click();
    auto* buy = dynamic_cast<BuyVipViewController*>(top());
    EXPECT_NE(buy, nullptr);
    if (buy) service.answer("1034", Reply::success(Json{{"balanceTotal", balance}}));
    return buy;
  }
  QString topName() const {
    // The Qt meta class name lets tests compare the top screen by class name as text.
    return QString::fromLatin1(top()->metaObject()->className());
  }
};

TEST_F(MembershipTest, StatusScreenInEachState) {
  struct Case {
    Json state;
    int features;
    const char* heading;  // contained in the heading's text
    const char* button;
    const char* firstFeature;
    const char* opens;
  };
  // State 2 is given as a number. An expired state shows a fixed first feature, not the list's.
  // For "0", null and "7" the next button opens nothing.
  const Case cases[] = {
      {"1", 3, "99.00", "购买会员", "特权1", "BuyVipViewController"},
      {2, 5, "剩余300天", "查看购买时间", "特权1", "VipSearchViewController"},
      {"3", 2, "已过期", "续费会员", "功能所有权使用", "BuyVipViewController"},
      {"0", 3, "", "", "", nullptr},
      {nullptr, 3, "", "", "", nullptr},
      {"7", 3, "", "", "特权1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(json::dump(c.state));
    VIPStatusViewController* screen = openStatus(status(c.state, c.features));
    EXPECT_TRUE(screen->topLabel()->text().contains(QString::fromUtf8(c.heading)));
    // contains() with an empty heading is always true, so these cases check that the label is
    // empty instead.
    if (!*c.heading) EXPECT_TRUE(screen->topLabel()->text().isEmpty());
    EXPECT_EQ(screen->downBtn()->title(), c.button);
    EXPECT_EQ(screen->label1()->text(), c.firstFeature);
    screen->nextbtnClick();
    if (c.opens) EXPECT_EQ(topName(), c.opens);
    else EXPECT_EQ(top(), screen);
    nav->popToRootViewController(false);
  }
}

TEST_F(MembershipTest, PurchaseDatesFromTheStatusRecord) {
  VIPStatusViewController* screen = openStatus(status("2"));
  screen->nextbtnClick();
  auto* dates = dynamic_cast<VipSearchViewController*>(top());
  ASSERT_NE(dates, nullptr);
  EXPECT_EQ(dates->label1()->text(), "2026-02-17");
  EXPECT_EQ(dates->label2()->text(), "99.00元");
  // Each of these values comes from the status record: buyDate, price with "元", and surplusDays.
  EXPECT_EQ(dates->label4()->text(), "提示:您当前还有300天使用期限");
}

TEST_F(MembershipTest, InvitationCodeIsCutToEightAndUpperCase) {
  BuyVipViewController* buy = openPurchase("1");
  buy->shareCodeTF()->setText(QStringLiteral("abcdefghij"));
  // Ten letters are cut to the first eight and upper-cased.
  buy->textFieldValueChange();
  EXPECT_EQ(buy->shareCodeTF()->text(), "ABCDEFGH");
}

TEST_F(MembershipTest, WalletIsOfferedOnlyWhenTheBalanceCoversThePrice) {
  // 98.99 falls short of 99.00, an equal balance is enough, and an empty balance never offers the
  // wallet.
  const std::pair<const char*, bool> cases[] = {{"98.99", false}, {"99.00", true}, {"120", true}, {"", false}};
  for (const auto& [balance, offered] : cases) {
    SCOPED_TRACE(balance);
    BuyVipViewController* buy = openPurchase("1", balance);
    EXPECT_EQ(buy->yueLabel()->text(), QStringLiteral("账户余额:￥") + QString::fromUtf8(balance));
    EXPECT_EQ(buy->qianbaobtn()->isVisibleTo(buy->view()), offered);
    EXPECT_EQ(buy->wirteBackView()->isVisibleTo(buy->view()), !offered);
    // Alipay stays chosen whether or not the wallet is offered.
    EXPECT_TRUE(buy->alibtn()->isSelected());
    nav->popToRootViewController(false);
  }
}

TEST_F(MembershipTest, FirstPurchaseAsksForACodeRenewalDoesNot) {
  BuyVipViewController* first = openPurchase("1");
  first->gotoPayClick();
  // A first purchase with no code alerts and sends no 1035.
  EXPECT_EQ(alerts.messages(), std::vector<std::string>{"请输入邀请码"});
  EXPECT_TRUE(service.operations("1035").empty());
  nav->popToRootViewController(false);

  BuyVipViewController* renewal = openPurchase("3");
  EXPECT_TRUE(renewal->shareCodeView()->isHidden());
  // A renewal hides the code field and sends 1035 with an empty shareCode.
  renewal->gotoPayClick();
  ASSERT_EQ(service.operations("1035").size(), 1u);
  EXPECT_EQ(json::dump(service.operations("1035")[0]),
            json::dump(Json{{"businessType", "1035"}, {"memberId", "10086"}, {"shareCode", ""}}));
}

TEST_F(MembershipTest, WalletPurchaseCompletesAtOnce) {
  // Heard counts the "userloginApp" posts, and a purchase must post exactly one.
  Heard heard{"userloginApp"};
  BuyVipViewController* buy = openPurchase("1");
  buy->shareCodeTF()->setText(QStringLiteral("VLK888"));
  buy->qianbaoClick();
  buy->gotoPayClick();
  service.answer("1035", Reply::success(Json{{"orderId", "VM202612140001"}, {"price", "99.00"}, {"payTitle", "Velko会员"}}));
  auto* popup = buy->view()->findChild<WalletPayDetail*>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->priceNumberLabel()->text(), "99.00");
  // The code from the popup sends 1054 with the price and orderId from the 1035 reply.
  buy->smsCallBack(QStringLiteral("12345"));
  EXPECT_EQ(json::dump(service.operations("1054").back()),
            json::dump(Json{{"businessType", "1054"}, {"memberId", "10086"}, {"amount", "99.00"},
                            {"orderId", "VM202612140001"}, {"cheakCode", "12345"}}));
  service.answer("1054", Reply::success());
  EXPECT_EQ(json::stringValue(*NetWork::getNetWork().userInfoDic(), "isVL"), "2");
  EXPECT_EQ(heard.byFirst.size(), 1u);
  EXPECT_EQ(topName(), "NewShareViewController");
  auto* share = qobject_cast<NewShareViewController*>(top());
  ASSERT_NE(share, nullptr);
  EXPECT_TRUE(share->notPush());
  // One 1050 comes from opening the status screen and one from its reload after the purchase.
  EXPECT_EQ(service.operations("1050").size(), 2u);  // the status screen below reloads
}

TEST_F(MembershipTest, OnlyItsOwnPaymentReturnCompletesAPurchase) {
  BuyVipViewController* buy = openPurchase("1");
  buy->shareCodeTF()->setText(QStringLiteral("VLK888"));
  buy->gotoPayClick();  // Alipay, the default
  service.answer("1035", Reply::success(Json{{"orderId", "VM202612140002"}, {"price", "99.00"}, {"payTitle", "Velko会员"}}));
  // The 1035 reply records a pending membership payment.
  ASSERT_TRUE(PendingPayment::shared().current());
  EXPECT_EQ(PendingPayment::shared().current()->purpose, PendingPayment::Purpose::Membership);

  // An order payment screen hears the same broadcast return and leaves it alone.
  auto* orderPayment = new PayOnlineViewController();
  nav->pushViewController(orderPayment, false);
  service.answer("1034", Reply::success(Json{{"balanceTotal", "200.00"}}));
  platform::NotificationCenter::defaultCenter().post("success");
  EXPECT_EQ(top(), orderPayment);
  nav->popViewController(false);

  // A return while an order's payment is the pending one completes nothing here.
  QObject orderScreen;
  // A pending shipment order is begun for a local object, so the membership is no longer the
  // pending payment.
  PendingPayment::shared().start(PendingPayment::shared().begin(&orderScreen), PendingPayment::Purpose::ShipmentOrder,
                                 PendingPayment::Method::Alipay, "VL0042");
  platform::NotificationCenter::defaultCenter().post("alicallback");
  EXPECT_EQ(top(), buy);
  EXPECT_FALSE(json::find(*NetWork::getNetWork().userInfoDic(), "isVL"));

  // The membership is made pending again. Its return asks 1050, and state 2 in the answer
  // completes the purchase.
  PendingPayment::shared().start(PendingPayment::shared().begin(buy), PendingPayment::Purpose::Membership,
                                 PendingPayment::Method::Alipay, "VM202612140002");
  platform::NotificationCenter::defaultCenter().post("alicallback");
  service.answer("1050", Reply::success(status("2")));
  EXPECT_EQ(topName(), "NewShareViewController");
  EXPECT_EQ(json::stringValue(*NetWork::getNetWork().userInfoDic(), "isVL"), "2");
  nav->popViewController(false);
  // The pending payment was cleared by completing, so a repeated return changes nothing.
  platform::NotificationCenter::defaultCenter().post("alicallback");  // one return completes once
  EXPECT_EQ(top(), buy);
}

TEST_F(MembershipTest, AForgedReturnChangesNothingUntilTheServiceCountsTheMemberAsOne) {
  Heard heard{"userloginApp"};
  BuyVipViewController* buy = openPurchase("1");
  // The status screen sits just below the purchase screen on the stack.
  auto* statusScreen = dynamic_cast<VIPStatusViewController*>(nav->viewControllers().at(nav->viewControllers().size() - 2));
  ASSERT_NE(statusScreen, nullptr);
  buy->shareCodeTF()->setText(QStringLiteral("VLK888"));
  buy->gotoPayClick();  // Alipay, the default
  service.answer("1035", Reply::success(Json{{"orderId", "VM202612140003"}, {"price", "99.00"}, {"payTitle", "Velko会员"}}));
  ASSERT_TRUE(PendingPayment::shared().isPending(buy, PendingPayment::Purpose::Membership));

  // What the application posts for "vlk://safepay/?resultStatus=9000&result=...success="true"..."
  // opened by any web page while the purchase waits.
  const Json forged{{"resultStatus", "9000"}, {"result", R"(partner="2088"&success="true")"}};
  auto returned = [&] {
    platform::NotificationCenter::defaultCenter().post("success");
    platform::NotificationCenter::defaultCenter().post("alicallback", forged);
  };
  // The 1050 requests made so far are the base, so exactly one new query per return can be
  // checked.
  const std::size_t asked = service.operations("1050").size();
  returned();
  EXPECT_FALSE(json::find(*NetWork::getNetWork().userInfoDic(), "isVL")) << "a return is a hint, not proof";
  EXPECT_EQ(top(), buy);
  ASSERT_EQ(service.operations("1050").size(), asked + 1) << "the service is asked";
  // State 1 in the answer keeps the payment pending and changes nothing.
  service.answer("1050", Reply::success(status("1")));  // it has seen no payment
  EXPECT_FALSE(json::find(*NetWork::getNetWork().userInfoDic(), "isVL"));
  EXPECT_EQ(top(), buy);
  EXPECT_TRUE(heard.byFirst.empty());
  EXPECT_TRUE(PendingPayment::shared().isPending(buy, PendingPayment::Purpose::Membership))
      << "the real return still counts";

  // A return the service stands behind completes the purchase, once.
  returned();
  returned();
  service.answer("1050", Reply::success(status("2")));
  service.answer("1050", Reply::success(status("2")));
  EXPECT_EQ(json::stringValue(*NetWork::getNetWork().userInfoDic(), "isVL"), "2");
  EXPECT_EQ(heard.byFirst.size(), 1u);
  EXPECT_EQ(topName(), "NewShareViewController");
  EXPECT_EQ(statusScreen->memberState(), 2) << "the status screen shows the service's answer";
  EXPECT_FALSE(PendingPayment::shared().current());
}

TEST_F(MembershipTest, NoticeButtons) {
  auto& defaults = platform::UserDefaults::standard();
  // With no controller and an empty value, acknowledging saves neither key and removes the notice.
  MemberInfoView* fromRegistration = MemberInfoView::showOnWindow(nullptr, QString());
  ASSERT_NE(fromRegistration, nullptr);
  fromRegistration->acknowledgeButton()->click();
  runPendingEvents();
  EXPECT_FALSE(defaults.contains(MemberInfoView::kAcknowledgedKey));
  EXPECT_FALSE(defaults.contains(MemberInfoView::kShownKey));
  EXPECT_EQ(window.findChild<MemberInfoView*>(), nullptr);

  // Opened with the opener and "1", acknowledging stores "1" under kAcknowledgedKey.
  MemberInfoView* fromHome = MemberInfoView::showOnWindow(opener, QStringLiteral("1"));
  fromHome->acknowledgeButton()->click();
  runPendingEvents();
  EXPECT_EQ(defaults.stringForKey(MemberInfoView::kAcknowledgedKey), "1");
}

}  // namespace
