// The payment road over real HTTP against the development service: sign in,
// open an order awaiting pick-up, tap pay, confirm, and pay it from the wallet
// with the check code; pay two more through the pages that stand in for the
// WeChat and Alipay apps, their return addresses read raw off the wire and
// handed to the application as the desktop hands them on. Every operation is
// checked as the service received it; each order shows paid when its detail
// reloads, and back from it leads to the shipments list with no overlay left
// once its loads have ended. A forged return pays nothing, and a pay button
// tapped twice pays once.
#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "community/NewShareViewController.h"
#include "money/BuyVipViewController.h"
#include "money/PayOnlineViewController.h"
#include "money/PendingPayment.h"
#include "money/SuccessQuanViewController.h"
#include "money/TipPayViewController.h"
#include "money/VIPStatusViewController.h"
#include "money/WalletPayDetail.h"
#include "outside/AlipayClient.h"
#include "outside/FakeClients.h"
#include "outside/WeChatClient.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Config.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/BaseViewController.h"
#include "shell/ScreenLinks.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/TrackViewController.h"
#include "support/PersonTaps.h"
#include "support/RealTimings.h"
#include "support/RedirectLocation.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/ServedWorld.h"
#include "support/devservice/TemporaryStore.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace {

namespace sample = devservice::sample;
using testsupport::waitUntil;

class PaymentRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    served.serve(service);
    service.start();
    platform::Config config = service.clientConfig(devservice::developmentConfig());
    config.set("wechat.payPageUrl", service.baseUrl() + "/devpay/wechat");
    config.set("alipay.payPageUrl", service.baseUrl() + "/devpay/alipay");
    platform::Config::setCurrent(config);
    NetWork::resetForTesting();
    money::PendingPayment::shared().clear();
    // The desktop WeChat and Alipay clients, their pages opened in a browser we hold.
    outside::Clients::setWechat(wechat.get());
    outside::Clients::setAlipay(alipay.get());
    wechat->registerApp(config.value("wechat.payAppId"));  // as start-up leaves it
    platform::Application::shared().resetForTesting();
    platform::Application::shared().setURLOpener([](const QUrl&) { return true; });
    for (const char* name : {"success", "alicallback"})
      platform::NotificationCenter::defaultCenter().addObserver(
          &observer, name, [this](const platform::Notification& n) { posted.push_back(n.name); });
    nav->navigationBar()->setTranslucent(false);  // as the root container has it
    window.setRootViewController(nav);
    window.show();
  }
  void TearDown() override {
    // A request the last screen sent (share-to-earn's, after a purchase) is
    // answered by this service, not refused by a stopped one while the next
    // test runs.
    testsupport::waitUntilRequestsEnded();
    service.stop();
    NetWork::resetForTesting();
    money::PendingPayment::shared().clear();
    platform::Application::shared().resetForTesting();
  }

  template <typename Screen>
  Screen* topAs() const {
    return dynamic_cast<Screen*>(nav->topViewController());
  }
  Json last(const std::string& code) const {
    const std::vector<Json> ops = service.operations(code);
    EXPECT_FALSE(ops.empty()) << code;
    return ops.empty() ? Json() : ops.back();
  }
  // Another unpaid order of the member, a copy of the sample one while unpaid.
  std::string anotherOrder() {
    Json order = *world.store().orders().find(sample::kMemberId, sample::kPayableOrderId);
    order.erase("orderId");
    return world.store().orders().place(sample::kMemberId, order);
  }

  void signIn() {
    auto* login = new LoginViewController();
    nav->pushViewController(login, false);
    login->userNameTF()->setText(QString::fromUtf8(sample::kMobileNo));
    login->passWordTF()->setText(QString::fromUtf8(sample::kPassword));
    login->loginClick();
    ASSERT_TRUE(waitUntil([] { return NetWork::getNetWork().userInfoDic() != nullptr; }));
    nav->popToRootViewController(false);
  }

  // The order's detail as the order list opens it (over the list itself when
  // fromList), then pay and its confirmation.
  PayOnlineViewController* openPayment(const std::string& orderId, DetailOrderViewController*& detail,
                                       bool fromList = false) {
    detail = new DetailOrderViewController();
    detail->setOrderId(QString::fromStdString(orderId));
    if (fromList) {
      nav->pushViewController(links::shipments(0), false);
      detail->setIsList(QStringLiteral("1"));
    }
    nav->pushViewController(detail, false);
    EXPECT_TRUE(waitUntil([&] { return detail->orderID().toStdString() == orderId; }));
    EXPECT_EQ(json::dump(last("1030")),
              json::dump(Json{{"businessType", "1030"}, {"memberId", sample::kMemberId}, {"orderId", orderId}}));
    EXPECT_FALSE(detail->btnPay()->isHidden());
    detail->clickPay();
    EXPECT_FALSE(detail->tipPay()->view()->isHidden());
    detail->tipPay()->clickYes();
    auto* pay = topAs<PayOnlineViewController>();
    EXPECT_NE(pay, nullptr);
    if (!pay) return nullptr;
    const QString untilLoaded = pay->labYue()->text();
    EXPECT_TRUE(waitUntil([&] { return pay->labYue()->text() != untilLoaded; }));
    EXPECT_EQ(json::dump(last("1034")), json::dump(Json{{"businessType", "1034"}, {"memberId", sample::kMemberId}}));
    return pay;
  }
  // Types the amount, pays and checks the amount check the service received.
  void pay(PayOnlineViewController* screen, const DetailOrderViewController* detail) {
    const std::size_t checks = service.operations("1060").size();
    screen->fldPrice()->setText(QStringLiteral("12.00"));
    screen->clickPay();
    ASSERT_TRUE(waitUntil([&] { return service.operations("1060").size() > checks; }));
    EXPECT_EQ(json::dump(last("1060")),
              json::dump(Json{{"businessType", "1060"},
                              {"memberId", sample::kMemberId},
                              {"amount", "12.00"},
                              {"providerType", json::stringValue(detail->dicSuccess(), "providerId")}}));
  }
  // The detail is on top again, reloaded, and shows the order paid.
  void expectPaid(const DetailOrderViewController* detail, std::size_t loadsBefore) {
    ASSERT_TRUE(waitUntil([&] {
      return nav->topViewController() == detail && service.operations("1030").size() > loadsBefore &&
             json::stringValue(detail->dicSuccess(), "isUse") == "2";
    }));
    EXPECT_EQ(json::stringValue(detail->dicSuccess(), "status"), "1");
    EXPECT_TRUE(detail->btnPay()->isHidden());
    EXPECT_EQ(detail->quanSuccess()->labMoney()->text(), QStringLiteral("12.00"));
    EXPECT_EQ(detail->quanSuccess()->backgroundName(), QStringLiteral("yhq_yzf"));
  }
  // Back from the paid order's detail: the shipments list on its in-transit
  // tab, without an overlay once its loads have ended, its tab bar alive.
  void backToShipments(DetailOrderViewController* detail) {
    detail->clickGuide();  // a first-use guide over the window is tapped away first
    detail->itemBackClick();
    TrackViewController* shipments = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (shipments = topAs<TrackViewController>()) != nullptr; }));
    ASSERT_TRUE(testsupport::waitUntilRequestsEnded());
    EXPECT_EQ(shipments->index(), 1);
    EXPECT_GE(service.operations("1031").size(), 2u);
    EXPECT_FALSE(platform::hudShowing(*shipments)) << "an overlay is left after the loads have ended";
    testsupport::tapOnScreen(window, shipments->ZNPuisement()->ButtonArray()[2]);
    EXPECT_EQ(shipments->index(), 2) << "the tab bar takes a tap";
    EXPECT_TRUE(testsupport::waitUntilRequestsEnded());
  }

  std::size_t pagesOpened() const { return platform::Application::shared().openedURLs().size(); }
  // The address the latest payment page returns to the application with
  // when the member makes `choice` on it ("pay" or "cancel").
  QUrl pageReturn(const std::string& choice) const {
    const QUrl page = platform::Application::shared().openedURLs().back();
    return testsupport::redirectLocation(service.port(), page.path().toStdString() + "/confirm?" +
                                                             page.query(QUrl::FullyEncoded).toStdString() +
                                                             "&choice=" + choice);
  }
  // A double tap on the button, then time for whatever it started.
  void doubleTap(QWidget* button) {
    testsupport::doubleTapOnScreen(window, button);
    ASSERT_TRUE(testsupport::waitUntilRequestsEnded());
    testsupport::letTimePass(300);
    ASSERT_TRUE(testsupport::waitUntilRequestsEnded());
  }

  platform::ScopedInstantAnimations instant;
  outside::ScopedFakeClients outsideClients;
  std::unique_ptr<outside::WeChatClient> wechat = outside::makeDesktopWeChatClient();
  std::unique_ptr<outside::AlipayClient> alipay = outside::makeDesktopAlipayClient();
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  platform::ImageLoader pictures{[](const QUrl&, auto) {}};
  platform::ScopedImageLoader scopedPictures{pictures};
  devservice::TemporaryStore world;
  devservice::ServedWorld served{world.store(), devservice::developmentConfig()};
  devservice::DevService service{devservice::developmentConfig()};
  AppDelegate delegate;
  QObject observer;
  std::vector<std::string> posted;
  platform::Window window;
  BaseViewController* home = new BaseViewController();
  platform::NavigationController* nav = new platform::NavigationController(home);
};

TEST_F(PaymentRoad, OrdersArePaidFromTheWalletAndThroughTheWeChatAndAlipayPages) {
  signIn();
  const std::string byWeChat = anotherOrder(), byAlipay = anotherOrder();

  // The wallet, with the check code sent to the member's number.
  DetailOrderViewController* detail = nullptr;
  PayOnlineViewController* screen = openPayment(sample::kPayableOrderId, detail);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->labYue()->text(), QStringLiteral("账户余额¥200.00"));
  screen->clickMyWallet();
  pay(screen, detail);
  WalletPayDetail* popup = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (popup = screen->view()->findChild<WalletPayDetail*>()) != nullptr; }));
  popup->sendSMS();
  ASSERT_TRUE(waitUntil([&] { return popup->issend(); }));
  EXPECT_EQ(json::dump(last("1013")),
            json::dump(Json{{"businessType", "1013"}, {"mobileNo", sample::kMobileNo}, {"type", "3"}}));
  popup->textField()->setText(QString::fromStdString(devservice::developmentConfig().value("devservice.checkCode")));
  std::size_t loads = service.operations("1030").size();
  popup->gotoNextBtnClick();
  expectPaid(detail, loads);
  EXPECT_EQ(json::dump(last("1054")), json::dump(Json{{"businessType", "1054"},
                                                      {"memberId", sample::kMemberId},
                                                      {"amount", "12.00"},
                                                      {"orderId", sample::kPayableOrderId},
                                                      {"cheakCode", "12345"}}));
  EXPECT_TRUE(posted.empty()) << "a wallet payment posts nothing";
  nav->popToRootViewController(false);

  // The outside payments: their pages' pay step answers the address the app would open.
  // WeChat Pay from the shipments list (back returns to it, which reloads its
  // in-transit tab), Alipay from elsewhere (back opens the list on that tab).
  const struct {
    const char* method;
    std::string orderId;
    void (PayOnlineViewController::*choose)();
    const char* page;
    std::vector<std::string> posts;
    bool fromList;
  } outsides[] = {
      {"WeChat Pay", byWeChat, &PayOnlineViewController::clickWechat, "/devpay/wechat", {"alicallback", "success"}, true},
      {"Alipay", byAlipay, &PayOnlineViewController::clickAlipay, "/devpay/alipay", {"success", "alicallback"}, false},
  };
  for (const auto& o : outsides) {
    SCOPED_TRACE(o.method);
    const std::string& orderId = o.orderId;
    posted.clear();
    screen = openPayment(orderId, detail, o.fromList);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->labYue()->text(), QStringLiteral("账户余额¥188.00"));  // the wallet paid 12.00
    (screen->*o.choose)();
    const std::size_t opened = platform::Application::shared().openedURLs().size();
    pay(screen, detail);
    ASSERT_TRUE(waitUntil([&] { return platform::Application::shared().openedURLs().size() > opened; }));
    if (o.choose == &PayOnlineViewController::clickWechat) {
      EXPECT_EQ(json::dump(last("1037")), json::dump(Json{{"businessType", "1037"},
                                                          {"orderNo", orderId},
                                                          {"description", "Velko支付"},
                                                          {"money", "12.00"}}));
    }
    const QUrl page = platform::Application::shared().openedURLs().back();
    ASSERT_EQ(page.toString(QUrl::RemoveQuery).toStdString(), service.baseUrl() + o.page);
    EXPECT_EQ(nav->topViewController(), screen) << "open until the payment returns";

    const QUrl back = pageReturn("pay");
    loads = service.operations("1030").size();
    EXPECT_TRUE(delegate.openURL(back));
    EXPECT_EQ(posted, o.posts);
    expectPaid(detail, loads);
    backToShipments(detail);
    nav->popToRootViewController(false);
  }
  EXPECT_TRUE(alerts.shown.empty());
}

}  // namespace

namespace {

// Any web page can open the application's return addresses: a forged "paid"
// return closes nothing while the service holds the order unpaid, and the
// payment stays pending, so the real return that follows still completes it.
TEST_F(PaymentRoad, AForgedReturnClosesNothingAndTheRealOneStillCompletesThePayment) {
  signIn();
  int payStates = 0;
  QObject payStateObserver;
  platform::NotificationCenter::defaultCenter().addObserver(&payStateObserver, "payState",
                                                            [&](const platform::Notification&) { ++payStates; });
  const struct {
    const char* method;
    void (PayOnlineViewController::*choose)();
    std::string forged;
  } cases[] = {
      {"Alipay", &PayOnlineViewController::clickAlipay,
       "vlk://safepay/?resultStatus=9000&result=success%3D%22true%22&memo=x"},
      {"WeChat Pay", &PayOnlineViewController::clickWechat,
       platform::Config::current().value("wechat.payAppId") + "://pay/?ret=0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    const std::string orderId = anotherOrder();
    payStates = 0;
    DetailOrderViewController* detail = nullptr;
    PayOnlineViewController* screen = openPayment(orderId, detail, true);
    ASSERT_NE(screen, nullptr);
    (screen->*c.choose)();
    const std::size_t opened = pagesOpened();
    pay(screen, detail);
    ASSERT_TRUE(waitUntil([&] { return pagesOpened() > opened; }));

    std::size_t loads = service.operations("1030").size();
    EXPECT_TRUE(delegate.openURL(QUrl(QString::fromStdString(c.forged))));
    ASSERT_TRUE(waitUntil([&] { return service.operations("1030").size() > loads; })) << "the service is asked";
    ASSERT_TRUE(testsupport::waitUntilRequestsEnded());
    testsupport::runPendingEvents();
    EXPECT_EQ(json::dump(last("1030")),
              json::dump(Json{{"businessType", "1030"}, {"memberId", sample::kMemberId}, {"orderId", orderId}}));
    EXPECT_EQ(nav->topViewController(), screen) << "the payment screen stays";
    EXPECT_EQ(payStates, 0);
    EXPECT_TRUE(detail->quanSuccess()->view()->isHidden());
    EXPECT_TRUE(money::PendingPayment::shared().isPending(screen, money::PendingPayment::Purpose::ShipmentOrder));
    EXPECT_EQ(json::stringValue(*world.store().orders().find(sample::kMemberId, orderId), "status"), "0");

    // The member pays on the page: its return completes the payment.
    loads = service.operations("1030").size();
    EXPECT_TRUE(delegate.openURL(pageReturn("pay")));
    expectPaid(detail, loads);
    EXPECT_EQ(payStates, 1);
    backToShipments(detail);
    nav->popToRootViewController(false);
  }
  EXPECT_TRUE(alerts.shown.empty());
}

// On the desktop the payment page opens beside the window, which keeps
// taking taps: a pay button tapped twice in quick succession (the service
// answering between the taps) starts one payment and opens one page, for an
// order and for the membership; a payment cancelled on its page leaves the
// screen free to pay again.
TEST_F(PaymentRoad, APayButtonTappedTwiceStartsOnePayment) {
  testsupport::RealTimings realTimings;
  signIn();
  const struct {
    const char* method;
    void (PayOnlineViewController::*choose)();
  } methods[] = {{"Alipay", &PayOnlineViewController::clickAlipay}, {"WeChat Pay", &PayOnlineViewController::clickWechat}};
  for (const auto& m : methods) {
    SCOPED_TRACE(m.method);
    const std::string orderId = anotherOrder();
    DetailOrderViewController* detail = nullptr;
    PayOnlineViewController* screen = openPayment(orderId, detail);
    ASSERT_NE(screen, nullptr);
    detail->clickGuide();  // a first-use guide over the window is tapped away first
    testsupport::letTimePass(600);  // the push has ended
    (screen->*m.choose)();
    screen->fldPrice()->setText(QStringLiteral("12.00"));
    std::size_t checks = service.operations("1060").size(), opened = pagesOpened();
    doubleTap(screen->btnPay());
    EXPECT_EQ(service.operations("1060").size(), checks + 1);
    EXPECT_EQ(pagesOpened(), opened + 1);

    // Cancelled on the page: the member pays again, and only once again.
    EXPECT_TRUE(delegate.openURL(pageReturn("cancel")));
    EXPECT_EQ(nav->topViewController(), screen);
    doubleTap(screen->btnPay());
    EXPECT_EQ(service.operations("1060").size(), checks + 2);
    EXPECT_EQ(pagesOpened(), opened + 2);
    const std::size_t loads = service.operations("1030").size();
    EXPECT_TRUE(delegate.openURL(pageReturn("pay")));
    expectPaid(detail, loads);
    nav->popToRootViewController(false);
  }

  auto* status = new VIPStatusViewController();
  nav->pushViewController(status, false);
  ASSERT_TRUE(waitUntil([&] { return status->memberState() == 1; }));
  status->nextbtnClick();
  testsupport::letTimePass(600);
  auto* buy = topAs<BuyVipViewController>();
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(testsupport::waitUntilRequestsEnded());
  buy->shareCodeTF()->setText(QStringLiteral("VLK888"));
  const std::size_t opened = pagesOpened();
  doubleTap(buy->btnPay());  // Alipay, the default
  EXPECT_EQ(service.operations("1035").size(), 1u) << "one membership order";
  EXPECT_EQ(pagesOpened(), opened + 1);
  EXPECT_TRUE(delegate.openURL(pageReturn("pay")));
  ASSERT_TRUE(waitUntil([&] { return topAs<NewShareViewController>() != nullptr; }));
  EXPECT_EQ(json::stringValue(*NetWork::getNetWork().userInfoDic(), "isVL"), "2");
  ASSERT_TRUE(waitUntil([&] { return status->memberState() == 2; }));
  EXPECT_EQ(status->topLabel()->text(), QStringLiteral("剩余%1天").arg(QDate::currentDate().daysTo(QDate::currentDate().addYears(1))))
      << "one membership bought, for one year";
  EXPECT_TRUE(alerts.shown.empty());
}

}  // namespace
