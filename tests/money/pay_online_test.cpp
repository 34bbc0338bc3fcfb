// The online payment screen: the balance, the method choice, the empty-amount
// alert, 1060 before every method, the wallet through the pop-up and 1054,
// WeChat Pay and Alipay handed to their clients, and the pending-payment guard
// that lets only this screen's own payment close it, once the service holds
// the order paid.
#include "MoneyTestSupport.h"
#include "money/PayOnlineViewController.h"
#include "money/RSADataVerifier.h"
#include "money/WalletPayDetail.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "support/LogCapture.h"

#include <QLabel>
#include <QLineEdit>

using namespace moneytest;
using money::PendingPayment;

namespace {

class PayOnlineTest : public MoneyScreenTest {
 protected:
  PayOnlineViewController* openPayment(const Json& record = Json{{"orderId", "VL0042"}, {"providerId", "9"}}) {
    auto* pay = new PayOnlineViewController();
    pay->setOrderId(QStringLiteral("VL0042"));
    pay->setDicData(record);
    return open(pay);
  }
  // Types the amount, pays and lets 1060 succeed.
  void pay(PayOnlineViewController* screen, const QString& amount) {
    screen->fldPrice()->setText(amount);
    screen->clickPay();
    service.answer("1060", Reply::success());
  }
  static bool marked(platform::ImageView* icon) {
    return icon->image().toImage() ==
           platform::images::named(QString::fromUtf8(PayOnlineViewController::kSelectedImage)).toImage();
  }
  WalletPayDetail* popupOf(PayOnlineViewController* screen) { return screen->view()->findChild<WalletPayDetail*>(); }
};

TEST_F(PayOnlineTest, LoadingReadsTheBalanceOnceWithAlipayChosen) {
  PayOnlineViewController* screen = openPayment();
  EXPECT_EQ(json::dump(service.operations("1034").back()), R"({"businessType":"1034","memberId":"10086"})");
  EXPECT_TRUE(hudShowing(screen));
  service.answer("1034", Reply::success(Json{{"balanceTotal", "200.00"}}));
  EXPECT_EQ(screen->labYue()->text(), QStringLiteral("账户余额¥200.00"));
  EXPECT_FALSE(hudShowing(screen));
  EXPECT_EQ(screen->strTag(), QStringLiteral("3"));
  EXPECT_TRUE(marked(screen->icon3()));
  EXPECT_FALSE(marked(screen->icon1()) || marked(screen->icon2()));

  PayOnlineViewController* failed = openPayment();
  const QString layoutText = failed->labYue()->text();
  service.failNetwork("1034");
  EXPECT_EQ(failed->labYue()->text(), layoutText);
  EXPECT_FALSE(hudShowing(failed));
  EXPECT_EQ(service.operations("1034").size(), 2u);
}

TEST_F(PayOnlineTest, ChoosingAMethodMovesTheMarkOnly) {
  PayOnlineViewController* screen = openPayment();
  service.answerAll([](const Json&) { return Reply::success(Json{{"balanceTotal", "1.00"}}); });
  struct Case {
    void (PayOnlineViewController::*action)();
    const char* tag;
    int marked;  // 1 wallet, 2 WeChat, 3 Alipay
  };
  for (const Case& c : {Case{&PayOnlineViewController::clickMyWallet, "1", 1},
                        Case{&PayOnlineViewController::clickWechat, "2", 2},
                        Case{&PayOnlineViewController::clickAlipay, "3", 3},
                        Case{&PayOnlineViewController::clickMyWallet, "1", 1}}) {
    (screen->*c.action)();
    EXPECT_EQ(screen->strTag(), QString::fromLatin1(c.tag));
    EXPECT_EQ(marked(screen->icon1()), c.marked == 1);
    EXPECT_EQ(marked(screen->icon2()), c.marked == 2);
    EXPECT_EQ(marked(screen->icon3()), c.marked == 3);
  }
  EXPECT_EQ(service.pendingCount(), 0u);
  screen->clickMore();
  EXPECT_TRUE(screen->viewMore()->isHidden());
}

TEST_F(PayOnlineTest, AnEmptyAmountIsRefusedAndAnyOtherIsSentAsTyped) {
  PayOnlineViewController* screen = openPayment();
  service.answer("1034", Reply::success(Json{{"balanceTotal", "200.00"}}));
  screen->clickPay();
  EXPECT_EQ(alerts.messages().back(), "请输入价格");
  EXPECT_EQ(alerts.shown.back().title, "提示");
  EXPECT_TRUE(service.operations("1060").empty());

  for (const char* typed : {"0", "-3", "abc", "12.345"}) {
    screen->fldPrice()->setText(QString::fromUtf8(typed));
    screen->clickPay();
    EXPECT_EQ(json::dump(service.operations("1060").back()),
              std::string(R"({"businessType":"1060","memberId":"10086","amount":")") + typed +
                  R"(","providerType":"9"})");
    EXPECT_TRUE(hudShowing(screen));
    service.answer("1060", Reply::failure("金额不正确"));
    EXPECT_FALSE(hudShowing(screen));
  }
  // A refused 1060 starts no method.
  EXPECT_TRUE(clients.alipay.payCalls.empty());
  EXPECT_EQ(popupOf(screen), nullptr);
}

TEST_F(PayOnlineTest, TheWalletPaysWithTheCheckCodeAndNeverLogsIt) {
  Heard heard{"payState"};
  auto* detail = open(new BaseViewController());
  (void)detail;
  PayOnlineViewController* screen = openPayment();
  service.answer("1034", Reply::success(Json{{"balanceTotal", "5.00"}}));
  screen->clickMyWallet();
  pay(screen, QStringLiteral("12.50"));  // more than the balance: the service decides
  WalletPayDetail* popup = popupOf(screen);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->priceNumberLabel()->text(), QStringLiteral("12.50元"));
  EXPECT_EQ(popup->geometry(), screen->view()->rect());
  popup->sendSMS();
  service.answer("1013", Reply::success());
  popup->textField()->setText(QStringLiteral("54321"));

  testsupport::LogCapture log;
  popup->gotoNextBtnClick();
  ASSERT_EQ(service.operations("1054").size(), 1u);
  EXPECT_EQ(json::dump(service.operations("1054").back()),
            R"({"businessType":"1054","memberId":"10086","amount":"12.50","orderId":"VL0042","cheakCode":"54321"})");
  EXPECT_TRUE(log.text().contains(QStringLiteral("\"cheakCode\":\"***\""))) << log.text().toStdString();
  EXPECT_FALSE(log.text().contains(QStringLiteral("54321")));

  // Refused: the screen stays and a new payment needs a new pop-up.
  service.answer("1054", Reply::failure("验证码错误"));
  runPendingEvents();
  EXPECT_EQ(top(), screen);
  EXPECT_EQ(popupOf(screen), nullptr);
  EXPECT_FALSE(hudShowing(screen));

  pay(screen, QStringLiteral("12.50"));
  popup = popupOf(screen);
  ASSERT_NE(popup, nullptr);
  popup->sendSMS();
  service.answer("1013", Reply::success());
  popup->textField()->setText(QStringLiteral("12345"));
  popup->gotoNextBtnClick();
  QPointer<PayOnlineViewController> alive = screen;
  service.answer("1054", Reply::success(Json{{"orderId", "VL0042"}, {"status", "1"}}));
  EXPECT_EQ(screen->dicData()["status"], "1");
  runPendingEvents();
  EXPECT_EQ(top(), detail);
  EXPECT_TRUE(heard.byFirst.empty());  // a wallet payment posts nothing
  EXPECT_TRUE(clients.alipay.payCalls.empty());
  EXPECT_TRUE(clients.wechat.payRequests.empty());
}

TEST_F(PayOnlineTest, AlipayIsHandedASignedOrderForTheVlkScheme) {
  PayOnlineViewController* screen = openPayment();
  service.answer("1034", Reply::success(Json{{"balanceTotal", "5.00"}}));
  pay(screen, QStringLiteral("12.00"));
  ASSERT_EQ(clients.alipay.payCalls.size(), 1u);
  const std::string& handed = clients.alipay.payCalls[0].orderString;
  EXPECT_EQ(clients.alipay.payCalls[0].fromScheme, "vlk");
  const std::string tail = "\"&sign_type=\"RSA\"";
  const std::size_t sign = handed.find("&sign=\"");
  ASSERT_NE(sign, std::string::npos);
  const std::string description = handed.substr(0, sign);
  EXPECT_EQ(description,
            R"(partner="2088000000000000"&seller_id="dev-seller@velko.invalid"&out_trade_no="VL0042"&subject="VLKPAY")"
            R"(&body="VLKPAY"&total_fee="12.00"&notify_url="http://127.0.0.1:18580/api/AliPayNotice")"
            R"(&service="mobile.securitypay.pay"&payment_type="1"&_input_charset="utf-8"&it_b_pay="30m")"
            R"(&show_url="http://127.0.0.1:18580/alipay/m")");
  ASSERT_EQ(handed.compare(handed.size() - tail.size(), tail.size(), tail), 0);
  const std::string escaped = handed.substr(sign + 7, handed.size() - tail.size() - sign - 7);
  const std::string signature = QUrl::fromPercentEncoding(QByteArray::fromStdString(escaped)).toStdString();
  EXPECT_TRUE(RSADataVerifier(testKey(1024)["publicKey"]).verifyString(description, signature));

  // The client's own answer (no return through an address) changes nothing.
  clients.alipay.completeLatestPayment(outside::FakeAlipayClient::result("9000"));
  runPendingEvents();
  EXPECT_EQ(top(), screen);

  // The payment came back cancelled: the member may pay again, once the
  // service says the order is still unpaid. Without a signing key nothing is
  // handed on, nothing is shown, and the screen is free to pay again.
  PendingPayment::shared().returnedUnpaid();
  platform::Config config = platform::Config::current();
  config.set("alipay.privateKey", "");
  platform::Config::setCurrent(config);
  const std::size_t alertsBefore = alerts.shown.size();
  screen->clickPay();
  service.answer("1030", Reply::success(Json{{"orderId", "VL0042"}, {"status", "0"}, {"isUse", "1"}}));
  service.answer("1060", Reply::success());
  EXPECT_EQ(clients.alipay.payCalls.size(), 1u);
  EXPECT_EQ(service.operations("1060").size(), 2u);
  EXPECT_EQ(alerts.shown.size(), alertsBefore);
  EXPECT_EQ(top(), screen);
  EXPECT_FALSE(PendingPayment::shared().busy(screen));
}

TEST_F(PayOnlineTest, WeChatPayIsHandedTheServicesPrepayFields) {
  PayOnlineViewController* screen = openPayment();
  service.answer("1034", Reply::success(Json{{"balanceTotal", "5.00"}}));
  screen->clickWechat();
  pay(screen, QStringLiteral("8"));
  EXPECT_EQ(json::dump(service.operations("1037").back()),
            R"({"businessType":"1037","orderNo":"VL0042","description":"Velko支付","money":"8"})");
  EXPECT_FALSE(PendingPayment::shared().current());  // not handed to WeChat yet
  service.answer("1037", Reply::success(Json{{"prepayid", "wx1"}, {"timestamp", "1733011200"}}));
  ASSERT_EQ(clients.wechat.payRequests.size(), 1u);
  ASSERT_TRUE(PendingPayment::shared().current());
  EXPECT_EQ(PendingPayment::shared().current()->method, PendingPayment::Method::WeChatPay);
  EXPECT_EQ(PendingPayment::shared().current()->orderId, "VL0042");
}

TEST_F(PayOnlineTest, OnlyItsOwnPaymentClosesTheScreenAndOnlyOnceTheServiceHoldsTheOrderPaid) {
  Heard heard{"payState"};
  auto post = [] { platform::NotificationCenter::defaultCenter().post("success"); };
  auto* under = open(new BaseViewController());
  PayOnlineViewController* screen = openPayment();
  service.answer("1034", Reply::success(Json{{"balanceTotal", "5.00"}}));

  // A return nobody started, and a membership purchase's return.
  post();
  QObject membershipScreen;
  PendingPayment::shared().start(PendingPayment::shared().begin(&membershipScreen), PendingPayment::Purpose::Membership,
                                 PendingPayment::Method::Alipay, "VIP1");
  post();
  runPendingEvents();
  EXPECT_EQ(top(), screen);
  EXPECT_TRUE(heard.byFirst.empty());
  EXPECT_TRUE(service.operations("1030").empty()) << "none of its business";
  EXPECT_TRUE(PendingPayment::shared().current());  // still the membership's

  // Its own Alipay payment. Any web page can open the return address: the
  // service's record of the order decides, and while it holds the order
  // unpaid (or cannot be asked) the screen stays and the payment stays
  // pending.
  pay(screen, QStringLiteral("12.00"));
  ASSERT_EQ(PendingPayment::shared().current()->starter, screen);
  const Json unpaid{{"orderId", "VL0042"}, {"status", "0"}, {"isUse", "1"}};
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "unpaid" : "no answer");
    post();
    ASSERT_EQ(service.operations("1030").size(), answered ? 1u : 2u);
    EXPECT_EQ(json::dump(service.operations("1030").back()),
              R"({"businessType":"1030","memberId":"10086","orderId":"VL0042"})");
    if (answered) service.answer("1030", Reply::success(unpaid));
    else service.failNetwork("1030");
    runPendingEvents();
    EXPECT_EQ(top(), screen);
    EXPECT_TRUE(heard.byFirst.empty());
    EXPECT_TRUE(PendingPayment::shared().isPending(screen, PendingPayment::Purpose::ShipmentOrder));
    EXPECT_EQ(service.operations("1060").size(), 1u);
  }

  // The return the service stands behind: one "payState", then the screen closes.
  post();
  post();  // a second return completes nothing more
  const Json paid{{"orderId", "VL0042"}, {"status", "1"}, {"isUse", "2"}};
  service.answer("1030", Reply::success(paid));
  service.answer("1030", Reply::success(paid));
  runPendingEvents();
  EXPECT_EQ(heard.byFirst.size(), 1u);
  EXPECT_EQ(top(), under);
  EXPECT_FALSE(PendingPayment::shared().current());
}

TEST_F(PayOnlineTest, APaymentThatEndsUnderAnotherScreenClosesThePaymentScreenOnly) {
  // A push notification may open a screen at once while the payment is away.
  auto* under = open(new BaseViewController());
  PayOnlineViewController* screen = openPayment();
  service.answer("1034", Reply::success(Json{{"balanceTotal", "5.00"}}));
  pay(screen, QStringLiteral("12.00"));
  auto* over = open(new BaseViewController());
  QPointer<PayOnlineViewController> payment = screen;
  platform::NotificationCenter::defaultCenter().post("success");
  service.answer("1030", Reply::success(Json{{"orderId", "VL0042"}, {"status", "1"}, {"isUse", "2"}}));
  runPendingEvents();
  EXPECT_EQ(top(), over) << "the screen opened meanwhile stays";
  EXPECT_EQ(nav->viewControllers(), (std::vector<platform::ViewController*>{nav->viewControllers().front(), under, over}));
  EXPECT_TRUE(payment.isNull());

  // The wallet's answer does the same.
  nav->popToViewController(under, false);
  screen = openPayment();
  service.answer("1034", Reply::success(Json{{"balanceTotal", "50.00"}}));
  screen->clickMyWallet();
  pay(screen, QStringLiteral("12.00"));
  WalletPayDetail* popup = popupOf(screen);
  ASSERT_NE(popup, nullptr);
  popup->sendSMS();
  service.answer("1013", Reply::success());
  popup->textField()->setText(QStringLiteral("12345"));
  popup->gotoNextBtnClick();
  ASSERT_EQ(service.operations("1054").size(), 1u);
  over = open(new BaseViewController());
  service.answer("1054", Reply::success(Json{{"orderId", "VL0042"}}));
  runPendingEvents();
  EXPECT_EQ(top(), over);
  EXPECT_EQ(nav->viewControllers().size(), 3u);
}

}  // namespace
