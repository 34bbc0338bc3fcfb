// The wallet road over real HTTP against the development service: the sample
// member (not a paying member) opens the wallet, then the membership, buys it
// with an inviter's code from the wallet with the check code and becomes a
// paying member (the service's record, the next sign-in and the wallet say
// so); then pays an order with one of the payment codes and reads the pay
// code back from the success page's barcode.
#include "account/LoginViewController.h"
#include "community/NewShareViewController.h"
#include "money/BuyVipViewController.h"
#include "money/ChooseZhifumaViewController.h"
#include "money/PaySuccessViewController.h"
#include "money/PendingPayment.h"
#include "money/PersonalCenterViewController.h"
#include "money/VIPStatusViewController.h"
#include "money/WalletPayDetail.h"
#include "outside/FakeClients.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/BarcodeDecoder.h"
#include "platform/Button.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/BaseViewController.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/ServedWorld.h"
#include "support/devservice/TemporaryStore.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

namespace {

namespace sample = devservice::sample;
using testsupport::waitUntil;

// A standalone fixture rather than a WorldRoadTest. It holds its own scoped guards, store, served
// world and service.
class WalletRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    served.serve(service);
    service.start();
    platform::Config::setCurrent(service.clientConfig(devservice::developmentConfig()));
    NetWork::resetForTesting();
    // The pending payment is cleared here and in TearDown, so no payment started in one test is
    // seen by the next.
    money::PendingPayment::shared().clear();
    window.setRootViewController(nav);
    window.show();
  }
  void TearDown() override {
    // Stops the service first, then resets the network singleton and the pending payment.
    service.stop();
    NetWork::resetForTesting();
    money::PendingPayment::shared().clear();
  }

  template <typename Screen>
  Screen* topAs() const {
    // Null when the top screen is not of type `Screen`.
    return dynamic_cast<Screen*>(nav->topViewController());
  }
  // Clears any session, signs in through the real login screen with the sample credentials, then
  // pops back to home. An ASSERT failure here ends only this helper; the calling test continues.
  void signIn() {
    NetWork::getNetWork().loginOutCleanData();
    auto* login = new LoginViewController();
    nav->pushViewController(login, false);
    login->userNameTF()->setText(QString::fromUtf8(sample::kMobileNo));
    login->passWordTF()->setText(QString::fromUtf8(sample::kPassword));
    login->loginClick();
    ASSERT_TRUE(waitUntil([] { return NetWork::getNetWork().userInfoDic() != nullptr; }));
    nav->popToRootViewController(false);
  }
  // Dereferences the user info, so it is valid only after `signIn()` has succeeded.
  std::string isVL() const { return json::stringValue(*NetWork::getNetWork().userInfoDic(), "isVL"); }

  platform::ScopedInstantAnimations instant;
  outside::ScopedFakeClients outsideClients;
  // `alerts` is declared before `scopedAlerts`, and `world` before `served`. Members are built in
  // declaration order, so each exists before the member that uses it.
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  // A loader that never answers, so no picture is fetched during the test.
  platform::ImageLoader pictures{[](const QUrl&, auto) {}};
  platform::ScopedImageLoader scopedPictures{pictures};
  devservice::TemporaryStore world;
  devservice::ServedWorld served{world.store(), devservice::developmentConfig()};
  devservice::DevService service{devservice::developmentConfig()};
  platform::Window window;
  BaseViewController* home = new BaseViewController();
  // `home` is the navigation root. `popToRootViewController` always returns here, and SetUp puts
  // `nav` in the window.
  platform::NavigationController* nav = new platform::NavigationController(home);
};

TEST_F(WalletRoad, ANonMemberBuysTheMembershipFromTheWalletAndBecomesAPayingMember) {
  signIn();
  ASSERT_EQ(isVL(), "1");

  auto* wallet = new PersonalCenterViewController();
  nav->pushViewController(wallet, false);
  // The wallet shows a balance of 200.00 before the purchase.
  ASSERT_TRUE(waitUntil([&] { return wallet->label1()->text() == "200.00"; }));
  EXPECT_EQ(wallet->label3()->text(), "支出:0.00");
  nav->popToRootViewController(false);

  auto* status = new VIPStatusViewController();
  nav->pushViewController(status, false);
  ASSERT_TRUE(waitUntil([&] { return status->memberState() == 1; }));
  EXPECT_EQ(status->downBtn()->title(), "购买会员");
  status->nextbtnClick();
  auto* buy = topAs<BuyVipViewController>();
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(waitUntil([&] { return buy->balanceTotal() == "200.00"; }));
  EXPECT_TRUE(buy->qianbaobtn()->isVisibleTo(buy->view()));

  // A code nobody holds is refused by the service; the inviter's is taken.
  buy->qianbaoClick();
  // Entered after switching to wallet payment. The service answers this code with an alert.
  buy->shareCodeTF()->setText(QStringLiteral("NOBODY"));
  buy->gotoPayClick();
  ASSERT_TRUE(waitUntil([&] { return !alerts.shown.empty(); }));
  EXPECT_EQ(alerts.messages().back(), "邀请码不存在");
  buy->shareCodeTF()->setText(QStringLiteral("VLK888"));
  buy->gotoPayClick();
  WalletPayDetail* popup = nullptr;
  // The lambda assigns `popup` as it polls, so the pointer is set once the payment view is found.
  ASSERT_TRUE(waitUntil([&] { return (popup = buy->view()->findChild<WalletPayDetail*>()) != nullptr; }));
  EXPECT_EQ(popup->priceNumberLabel()->text(), "99.00");
  popup->sendSMS();
  // Waits until the check code has been sent before typing it.
  ASSERT_TRUE(waitUntil([&] { return popup->issend(); }));
  popup->textField()->setText(QString::fromStdString(devservice::developmentConfig().value("devservice.checkCode")));
  popup->gotoNextBtnClick();

  ASSERT_TRUE(waitUntil([&] { return isVL() == "2"; }));
  auto* share = qobject_cast<NewShareViewController*>(nav->topViewController());
  ASSERT_NE(share, nullptr);
  EXPECT_TRUE(share->notPush());
  // The status screen is still on the stack under the share screen and reloads to state 2.
  ASSERT_TRUE(waitUntil([&] { return status->memberState() == 2; }));  // the status screen reloaded
  EXPECT_EQ(status->downBtn()->title(), "查看购买时间");
  // Remaining days, counted from today to the same date next year: 365, or 366 when the year ahead
  // spans a 29 February.
  EXPECT_EQ(status->topLabel()->text(), QStringLiteral("剩余%1天").arg(QDate::currentDate().daysTo(QDate::currentDate().addYears(1))));

  // The service keeps it: a new sign-in says paying member, the wallet shows the money spent.
  nav->popToRootViewController(false);
  // A fresh sign-in reads the state back from the service rather than from the local record.
  signIn();
  EXPECT_EQ(isVL(), "2");
  auto* after = new PersonalCenterViewController();
  nav->pushViewController(after, false);
  ASSERT_TRUE(waitUntil([&] { return after->label1()->text() == "101.00"; }));
  EXPECT_EQ(after->label2()->text(), "收入:200.00");
  EXPECT_EQ(after->label3()->text(), "支出:99.00");
}

TEST_F(WalletRoad, PayingAnOrderWithAPaymentCodeShowsItsBarcode) {
  signIn();
  auto* codes = new ChooseZhifumaViewController();
  nav->pushViewController(codes, false);
  ASSERT_TRUE(waitUntil([&] { return !codes->arrData().empty(); }));
  EXPECT_EQ(codes->arrData().size(), 10u);
  // Index of the first code whose state is "1", or −1 when there is none. The loop stops at the
  // first match.
  int usable = -1;
  for (std::size_t i = 0; i < codes->arrData().size() && usable < 0; ++i)
    if (json::stringValue(codes->arrData()[i], "state") == "1") usable = static_cast<int>(i);
  ASSERT_GE(usable, 0);
  const Json chosen = codes->arrData()[static_cast<std::size_t>(usable)];
  codes->tableView()->tapRowAtIndexPath({0, usable});
  codes->pay()->payButton()->click();

  PaySuccessViewController* success = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (success = topAs<PaySuccessViewController>()) != nullptr; }));
  ASSERT_TRUE(waitUntil([&] { return !success->labTiaoMa()->text().isEmpty(); }));
  EXPECT_EQ(success->labTiaoMa()->text().toStdString(), json::stringValue(chosen, "couponNum"));
  // The page shows the amount with the 元 suffix appended.
  EXPECT_EQ(success->price()->text().toStdString(), json::stringValue(chosen, "amount") + "元");

  platform::BarcodeDecoder decoder;
  // Asserts that a decoder is available on this machine before reading the barcode image.
  ASSERT_TRUE(decoder.available());
  const std::vector<platform::BarcodeSymbol> read = decoder.decodeImage(success->imageTiaotiao()->image().toImage());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].type, "CODE-128");
  EXPECT_EQ(read[0].text, success->labTiaoMa()->text());

  // The order is paid with that code; the code is used up.
  const std::optional<Json> order = world.store().orders().find(sample::kMemberId, json::stringValue(chosen, "orderId"));
  // Reads the order from the store itself. The order is paid ("1") with the chosen code.
  ASSERT_TRUE(order);
  EXPECT_EQ(json::stringValue(*order, "status"), "1");
  EXPECT_EQ(json::stringValue(*order, "payCode"), json::stringValue(chosen, "couponNum"));
  success->itemBackClick();
  // The same code, chosen again after going back, is now refused with an alert.
  codes->tableView()->tapRowAtIndexPath({0, usable});
  codes->pay()->payButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !alerts.shown.empty(); }));
  EXPECT_EQ(alerts.messages().back(), "该支付码不可用");
}

}  // namespace
