// A payment handed to WeChat Pay or Alipay never leaves its screen stuck, on
// the order payment screen and the membership purchase alike, against the
// development service over HTTP at real timings (the questions' gaps are
// real seconds):
// - the member closes the payment page without paying and taps pay again:
//   the service is asked whether the payment went through; not paid, the
//   payment is given up and one new payment starts (however the tap was
//   doubled); paid, it completes exactly once;
// - a "paid" return reaches the application before the service has its own
//   notice of the payment: the service is asked again at growing gaps and
//   the payment completes when it says paid; when it never does within about
//   15 seconds the questions end, and a later confirmation still completes
//   the payment once.
#include "MoneyTestSupport.h"
#include "community/NewShareViewController.h"
#include "money/BuyVipViewController.h"
#include "money/PayOnlineViewController.h"
#include "money/PendingPayment.h"
#include "money/WalletPayDetail.h"
#include "platform/Button.h"
#include "support/PersonTaps.h"
#include "support/RealTimings.h"
#include "support/devservice/DevService.h"

#include <QElapsedTimer>

#include <algorithm>
#include <QLineEdit>

namespace {

using devservice::Reply;
using money::PendingPayment;
using testsupport::letTimePass;

enum class PaidFor { Order, Membership };

const char* describePayment(PaidFor paying) { return paying == PaidFor::Order ? "order by Alipay" : "membership by WeChat Pay"; }

class PaymentReturnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    service.start();
    platform::Config config = service.clientConfig(devservice::developmentConfig());
    config.set("alipay.privateKey", moneytest::testKey(1024).value("privateKey", ""));
    platform::Config::setCurrent(config);
    NetWork::resetForTesting();
    NetWork::getNetWork().setUserInfoDic(Json{{"memberId", "10086"}, {"memberName", "张小明"}, {"mobileNo", "13800138000"}});
    PendingPayment::shared().clear();
    service.script("1034", Reply::success(Json{{"balanceTotal", "200.00"}}));
    service.script("1060", Reply::success());
    std::vector<Reply> orders;
    for (const char* id : {"VM1", "VM2", "VM3", "VM4"})
      orders.push_back(Reply::success(Json{{"orderId", id}, {"price", "99.00"}, {"payTitle", "Velko会员"}}));
    service.script("1035", orders);
    service.script("1037", Reply::success(Json{{"prepayid", "wx1"}, {"partnerid", "1900000109"}, {"timestamp", "1733011200"}}));
    holdUnpaid();
    for (const char* name : {"payState", "userloginApp"})
      platform::NotificationCenter::defaultCenter().addObserver(&observer, name, [this](const platform::Notification& n) {
        heard.push_back(n.name);
      });
    nav->navigationBar()->setTranslucent(false);  // as the root container has it
    window.setRootViewController(nav);
    window.show();
  }
  void TearDown() override {
    testsupport::waitUntilRequestsEnded();
    service.stop();
    NetWork::resetForTesting();
    PendingPayment::shared().clear();
  }

  // The service's answer to the question whether the payment went through.
  static const char* question(PaidFor paying) { return paying == PaidFor::Order ? "1030" : "1050"; }
  // What each new payment sends first.
  static const char* firstStep(PaidFor paying) { return paying == PaidFor::Order ? "1060" : "1035"; }
  static Reply answer(PaidFor paying, bool paid) {
    if (paying == PaidFor::Order)
      return Reply::success(Json{{"orderId", "VL0042"}, {"status", paid ? "1" : "0"}, {"isUse", paid ? "2" : "1"}});
    return Reply::success(Json{{"memberState", paid ? 2 : 1}, {"price", "99.00"}, {"expires", "12个月"}});
  }
  // The service holds both payments unpaid, or paid from now on.
  void holdUnpaid() {
    for (PaidFor p : {PaidFor::Order, PaidFor::Membership}) service.script(question(p), answer(p, false));
  }
  void holdPaid(PaidFor paying) { service.script(question(paying), answer(paying, true)); }
  // Unpaid for `unpaid` questions, paid from then on.
  void paidAfter(PaidFor paying, std::size_t unpaid) {
    std::vector<Reply> replies(unpaid, answer(paying, false));
    replies.push_back(answer(paying, true));
    service.script(question(paying), replies);
  }

  // The screen paying by its outside method, loaded and ready for a tap.
  BaseViewController* open(PaidFor paying) {
    BaseViewController* screen = nullptr;
    if (paying == PaidFor::Order) {
      auto* pay = new PayOnlineViewController();
      pay->setOrderId(QStringLiteral("VL0042"));
      pay->setDicData(Json{{"orderId", "VL0042"}, {"providerId", "9"}});
      nav->pushViewController(pay, false);
      pay->fldPrice()->setText(QStringLiteral("12.00"));
      payButton = pay->btnPay();
      screen = pay;
    } else {
      auto* buy = new BuyVipViewController();
      buy->setCommodityDic(Json{{"memberState", 1}, {"price", "99.00"}, {"expires", "12个月"}});
      nav->pushViewController(buy, false);
      buy->shareCodeTF()->setText(QStringLiteral("VLK888"));
      buy->weichatClick();
      payButton = buy->btnPay();
      screen = buy;
    }
    EXPECT_TRUE(testsupport::waitUntilRequestsEnded());
    letTimePass(400);  // the loading overlay has faded
    return screen;
  }
  // The screen opened and its first payment handed out, the service holding it unpaid.
  BaseViewController* openAndPay(PaidFor paying) {
    service.clearRecords();
    clients.alipay.payCalls.clear();
    clients.wechat.payRequests.clear();
    holdUnpaid();
    BaseViewController* screen = open(paying);
    tap();
    settle();
    EXPECT_EQ(handedOut(), 1u);
    EXPECT_EQ(started(paying), 1u);
    return screen;
  }
  // Payments handed to the outside clients so far.
  std::size_t handedOut() const { return clients.alipay.payCalls.size() + clients.wechat.payRequests.size(); }
  std::size_t asked(PaidFor paying) const { return service.operations(question(paying)).size(); }
  std::size_t started(PaidFor paying) const { return service.operations(firstStep(paying)).size(); }

  void tap() { testsupport::tapOnScreen(window, payButton); }
  void doubleTap() { testsupport::doubleTapOnScreen(window, payButton); }
  // The member away on the payment page and back, as long as a person takes.
  void awayAndBack() { letTimePass(static_cast<int>(PendingPayment::doubleTapInterval().count()) + 200); }
  // Lets whatever the taps started end.
  void settle() {
    EXPECT_TRUE(testsupport::waitUntilRequestsEnded());
    letTimePass(300);
    EXPECT_TRUE(testsupport::waitUntilRequestsEnded());
  }
  // The return the application posts when a payment page says it went through.
  static void returnedPaid() {
    platform::NotificationCenter::defaultCenter().post("success");
    platform::NotificationCenter::defaultCenter().post("alicallback",
                                                       outside::FakeAlipayClient::result("9000", R"(success="true")"));
  }
  // The purchase or the order payment completed, as often as it did.
  std::size_t completions(PaidFor paying) const {
    return static_cast<std::size_t>(
        std::count(heard.begin(), heard.end(), paying == PaidFor::Order ? "payState" : "userloginApp"));
  }
  bool completedAndLeft(PaidFor paying, BaseViewController* screen) const {
    const std::vector<platform::ViewController*> stack = nav->viewControllers();
    if (paying == PaidFor::Order) return std::find(stack.begin(), stack.end(), screen) == stack.end();
    return json::stringValue(*NetWork::getNetWork().userInfoDic(), "isVL") == "2" &&
           dynamic_cast<NewShareViewController*>(nav->topViewController()) != nullptr;
  }
  std::size_t shareScreens() const {
    const std::vector<platform::ViewController*> stack = nav->viewControllers();
    return static_cast<std::size_t>(std::count_if(stack.begin(), stack.end(), [](auto* vc) {
      return dynamic_cast<NewShareViewController*>(vc) != nullptr;
    }));
  }
  // Waits for the question count to pass `count`; the time it did, in ms since `clock` started.
  std::optional<qint64> askedBeyond(PaidFor paying, std::size_t count, const QElapsedTimer& clock, int ms = 20000) {
    if (!testsupport::waitUntil([&] { return asked(paying) > count; }, ms)) return std::nullopt;
    return clock.elapsed();
  }

  testsupport::RealTimings realTimings;
  outside::ScopedFakeClients clients;
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  platform::ImageLoader pictures{[](const QUrl&, auto) {}};
  platform::ScopedImageLoader scopedPictures{pictures};
  devservice::DevService service{devservice::developmentConfig()};
  QObject observer;
  std::vector<std::string> heard;
  platform::Window window;
  platform::NavigationController* nav = new platform::NavigationController(new BaseViewController());
  QWidget* payButton = nullptr;
};

TEST_F(PaymentReturnsTest, APageClosedWithoutPayingLeavesThePayButtonAskingTheService) {
  for (const PaidFor paying : {PaidFor::Order, PaidFor::Membership}) {
    SCOPED_TRACE(describePayment(paying));
    BaseViewController* screen = openAndPay(paying);
    ASSERT_EQ(handedOut(), 1u);
    const std::size_t questions = asked(paying);

    // Closed without paying: no return at all. Back, the member taps pay
    // twice in a hurry: one question, and one new payment once the service
    // says the first did not go through.
    awayAndBack();
    doubleTap();
    settle();
    EXPECT_EQ(asked(paying), questions + 1) << "the service is asked whether the payment went through";
    EXPECT_EQ(started(paying), 2u) << "the payment given up, one new one starts";
    EXPECT_EQ(handedOut(), 2u);
    EXPECT_FALSE(platform::hudShowing(*screen));
    EXPECT_EQ(completions(paying), 0u);
    ASSERT_TRUE(PendingPayment::shared().current());
    EXPECT_EQ(PendingPayment::shared().current()->starter, screen);

    // Closed again; meanwhile the service has heard the member paid after
    // all: the tap completes the payment, as a confirmed return does, once.
    awayAndBack();
    holdPaid(paying);
    tap();
    ASSERT_TRUE(testsupport::waitUntil([&] { return completedAndLeft(paying, screen); }, 10000));
    settle();
    returnedPaid();  // a late return of the same payment
    settle();
    EXPECT_EQ(asked(paying), questions + 2);
    EXPECT_EQ(started(paying), 2u) << "nothing new starts";
    EXPECT_EQ(handedOut(), 2u);
    EXPECT_EQ(completions(paying), 1u);
    if (paying == PaidFor::Membership) {
      EXPECT_EQ(shareScreens(), 1u);
    }
    EXPECT_FALSE(PendingPayment::shared().current());
    nav->popToRootViewController(false);
    heard.clear();
  }
}

TEST_F(PaymentReturnsTest, TheWalletButtonAsksTooWhileAnOutsidePaymentIsOut) {
  auto* screen = static_cast<PayOnlineViewController*>(openAndPay(PaidFor::Order));
  ASSERT_EQ(handedOut(), 1u);
  awayAndBack();
  screen->clickMyWallet();
  tap();
  EXPECT_TRUE(platform::hudShowing(*screen)) << "the question shows as any request of the screen does";
  settle();
  EXPECT_EQ(asked(PaidFor::Order), 1u);
  EXPECT_EQ(started(PaidFor::Order), 2u);
  EXPECT_NE(screen->view()->findChild<WalletPayDetail*>(), nullptr) << "the check-code pop-up covers the screen";
  EXPECT_FALSE(PendingPayment::shared().current()) << "the outside payment is given up";
}

TEST_F(PaymentReturnsTest, APaidReturnTheServiceHasNotHeardOfIsAskedAgainAtGrowingGaps) {
  for (const PaidFor paying : {PaidFor::Order, PaidFor::Membership}) {
    SCOPED_TRACE(describePayment(paying));
    BaseViewController* screen = openAndPay(paying);
    ASSERT_EQ(handedOut(), 1u);
    const std::size_t questions = asked(paying);

    // The payment service returns "paid" before the service has its notice:
    // it holds the payment unpaid for two questions.
    paidAfter(paying, 2);
    QElapsedTimer clock;
    clock.start();
    returnedPaid();
    const auto first = askedBeyond(paying, questions, clock);
    const auto second = askedBeyond(paying, questions + 1, clock);
    const auto third = askedBeyond(paying, questions + 2, clock);
    ASSERT_TRUE(first && second && third) << "asked again";
    ASSERT_TRUE(testsupport::waitUntil([&] { return completedAndLeft(paying, screen); }, 10000));
    const qint64 gap1 = *second - *first, gap2 = *third - *second;
    EXPECT_GE(gap1, 900) << "not at once";
    EXPECT_GE(gap2, 1800);
    EXPECT_GT(gap2, gap1) << "the gaps grow";
    settle();
    EXPECT_EQ(completions(paying), 1u);
    EXPECT_EQ(asked(paying), questions + 3) << "no question after the answer \"paid\"";
    EXPECT_EQ(handedOut(), 1u);
    nav->popToRootViewController(false);
    heard.clear();
  }
}

TEST_F(PaymentReturnsTest, APaidReturnTheServiceNeverConfirmsCountsUnpaidAfterAboutFifteenSeconds) {
  BaseViewController* screen = openAndPay(PaidFor::Order);
  ASSERT_EQ(handedOut(), 1u);

  QElapsedTimer clock;
  clock.start();
  returnedPaid();
  // The first question and four more, the last about 15 seconds after the return.
  std::optional<qint64> last;
  for (std::size_t i = 0; i < PendingPayment::kReaskGaps.size() + 1; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(last = askedBeyond(PaidFor::Order, i, clock));
  }
  EXPECT_GE(*last, 14000);
  EXPECT_LE(*last, 20000);
  settle();
  ASSERT_TRUE(PendingPayment::shared().current());
  EXPECT_TRUE(PendingPayment::shared().current()->returnedUnpaid) << "it counts as unpaid now";
  letTimePass(2000);
  EXPECT_EQ(asked(PaidFor::Order), PendingPayment::kReaskGaps.size() + 1) << "no more questions";
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_FALSE(platform::hudShowing(*screen));
  EXPECT_EQ(completions(PaidFor::Order), 0u);

  // The service's notice comes late: the member's next tap finds the payment
  // made and completes it, once, starting nothing new.
  holdPaid(PaidFor::Order);
  tap();
  ASSERT_TRUE(testsupport::waitUntil([&] { return completedAndLeft(PaidFor::Order, screen); }, 10000));
  returnedPaid();
  settle();
  EXPECT_EQ(completions(PaidFor::Order), 1u);
  EXPECT_EQ(started(PaidFor::Order), 1u);
  EXPECT_EQ(handedOut(), 1u);
}

}  // namespace
