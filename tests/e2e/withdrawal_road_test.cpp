// The bills and withdrawal roads over real HTTP against the development
// service: sign in; bind WeChat through the authorisation page (its return
// address read off the wire and handed to the application with the state it
// sent), confirm the mobile number with the check code, withdraw with the
// check-code pop-up and see the wallet's balance move and the bills open on
// the new withdrawal; a refused withdrawal moves nothing; page and filter the
// bills, open a share cash-back and its partner's chain; bind a bank card.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "community/LevelViewController.h"
#include "money/AddBankCardViewController.h"
#include "money/BillCellView.h"
#include "money/BillDetailViewController.h"
#include "money/BundleWXPhoneViewController.h"
#include "money/BundleWechatViewController.h"
#include "money/CreatBankCardInfoViewController.h"
#include "money/MoneyLinks.h"
#include "money/MyBillViewController.h"
#include "money/WalletCenter.h"
#include "money/WalletPayDetail.h"
#include "money/WeiChatMoneyViewController.h"
#include "outside/FakeClients.h"
#include "outside/WeChatClient.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/BaseViewController.h"
#include "support/RedirectLocation.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/ServedWorld.h"
#include "support/devservice/TemporaryStore.h"
#include "support/devservice/store/Amount.h"
#include "support/devservice/store/MemberMoney.h"

namespace {

namespace sample = devservice::sample;
using testsupport::waitUntil;

// The wallet as the withdrawal finds it below: it reloads its balance.
class RoadWallet : public BaseViewController, public WalletCenter {
 public:
  // Asks the service for the signed-in member's balance with businessType 1034 and keeps the
  // payload's balanceTotal as text. A failed reply is ignored, so the field keeps its last value.
  // The first test waits for this field to show the reduced balance, which proves the withdrawal
  // road calls back into the wallet below it to reload.
  void startRequest() override {
    NetWork::getNetWork().startRequestWithParam(
        Json{{"businessType", "1034"}, {"memberId", NetWork::getNetWork().memberId()}},
        [this](const Json& payload) { balance = json::stringValue(payload, "balanceTotal"); }, [](const Json&) {});
  }
  // Empty until a reply arrives. It is compared with devservice::amountText of the store's
  // balance, so it holds the service's text form and not minor units.
  std::string balance;
};

// Each test gets a fresh development service over real HTTP, backed by a temporary store, with
// WeChat's authorisation and token addresses pointed at that service. Each test starts signed in,
// with the navigation stack back at its home screen.
class WithdrawalRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    // The store's world is served on the service before start(), so the first request already
    // finds its answers.
    served.serve(service);
    service.start();
    platform::Config config = service.clientConfig(devservice::developmentConfig());
    // Both WeChat addresses are rebuilt from this run's base URL, so the authorisation page the
    // client opens and its token exchange reach this service.
    config.set("wechat.authPageUrl", service.baseUrl() + "/devpay/wechat/oauth");
    config.set("wechat.tokenUrl", service.baseUrl() + "/sns/oauth2/access_token");
    platform::Config::setCurrent(config);
    NetWork::resetForTesting();
    outside::Clients::setWechat(wechat.get());
    wechat->registerApp(config.value("wechat.payAppId"));
    platform::Application::shared().resetForTesting();
    // The opener opens nothing and reports success; tests read the requested address from
    // openedURLs() instead.
    platform::Application::shared().setURLOpener([](const QUrl&) { return true; });
    window.setRootViewController(nav);
    window.show();
    // Signing in comes last because it pushes the login screen onto the navigation stack the
    // window has just been given.
    signIn();
  }
  void TearDown() override {
    service.stop();
    NetWork::resetForTesting();
    platform::Application::shared().resetForTesting();
  }

  template <typename Screen>
  Screen* topAs() const {
    // Null when the top screen is of another type, so tests can poll on it with waitUntil.
    return dynamic_cast<Screen*>(nav->topViewController());
  }
  // Gives the latest request of that business type that the service recorded, or a null Json when
  // none was sent, so a comparison against it fails instead of indexing an empty vector.
  Json last(const std::string& code) const {
    const std::vector<Json> ops = service.operations(code);
    return ops.empty() ? Json() : ops.back();
  }
  // Goes through the real login screen with the sample mobile number and password. It counts as
  // done once the network singleton holds the user info, then pops back to home so every test
  // starts from the root.
  void signIn() {
    auto* login = new LoginViewController();
    nav->pushViewController(login, false);
    login->userNameTF()->setText(QString::fromUtf8(sample::kMobileNo));
    login->passWordTF()->setText(QString::fromUtf8(sample::kPassword));
    login->loginClick();
    ASSERT_TRUE(waitUntil([] { return NetWork::getNetWork().userInfoDic() != nullptr; }));
    nav->popToRootViewController(false);
  }
  // The store's figure is in minor units: the 50.00 withdrawal below is checked as a drop of 5000.
  std::int64_t balance() { return world.store().wallets().balance(sample::kMemberId); }
  // The only code the development service accepts, read from its own configuration.
  std::string checkCode() const { return devservice::developmentConfig().value("devservice.checkCode"); }

  // The pop-up over the withdrawal: asks for the code and confirms with it.
  void confirmWithCode(WeiChatMoneyViewController* screen, const std::string& code) {
    // The withdrawal tap puts the pop-up under the screen's view, so it is searched for until it
    // appears.
    WalletPayDetail* popup = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (popup = screen->view()->findChild<WalletPayDetail*>()) != nullptr; }));
    // The count is taken before sending, so an earlier 1013 request (from the phone binding, or
    // from the first attempt) is not taken for this one.
    const std::size_t sent = service.operations("1013").size();
    popup->sendSMS();
    ASSERT_TRUE(waitUntil([&] { return service.operations("1013").size() > sent && popup->issend(); }));
    EXPECT_EQ(json::stringValue(last("1013"), "type"), "4");
    popup->textField()->setText(QString::fromStdString(code));
    // Returns right after confirming; callers wait for the outcome themselves.
    popup->gotoNextBtnClick();
  }

  platform::ScopedInstantAnimations instant;
  outside::ScopedFakeClients outsideClients;
  std::unique_ptr<outside::WeChatClient> wechat = outside::makeDesktopWeChatClient();
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  // Requested pictures are never fetched: the loader's callback ignores its arguments.
  platform::ImageLoader pictures{[](const QUrl&, auto) {}};
  platform::ScopedImageLoader scopedPictures{pictures};
  // The world is declared before served, which is built on world.store(), so members are destroyed
  // in reverse order and the store outlives what serves it.
  devservice::TemporaryStore world;
  devservice::ServedWorld served{world.store(), devservice::developmentConfig()};
  devservice::DevService service{devservice::developmentConfig()};
  AppDelegate delegate;
  platform::Window window;
  BaseViewController* home = new BaseViewController();
  platform::NavigationController* nav = new platform::NavigationController(home);
};

TEST_F(WithdrawalRoad, BindWeChatThenWithdrawMovesTheBalanceAndOpensTheBills) {
  auto* wallet = new RoadWallet();
  nav->pushViewController(wallet, false);
  // The binding screen is built with 200.00, which reappears later as the withdrawal's maximum.
  nav->pushViewController(links::bindWeChat(QStringLiteral("200.00")), false);
  auto* bind = topAs<BundleWechatViewController>();
  ASSERT_NE(bind, nullptr);

  // The authorisation page in the browser; a stale return is refused first.
  const std::size_t opened = platform::Application::shared().openedURLs().size();
  bind->clickBundle();
  ASSERT_GT(platform::Application::shared().openedURLs().size(), opened);
  const QUrl page = platform::Application::shared().openedURLs().back();
  // Only the address is compared; the query carries the state and other parameters the confirm
  // step needs.
  ASSERT_EQ(page.toString(QUrl::RemoveQuery).toStdString(), service.baseUrl() + "/devpay/wechat/oauth");
  // Does what a browser would do: calls the service's confirm page with the page's own query plus
  // choice=allow, and takes the redirect address it answers with.
  const QUrl back = testsupport::redirectLocation(
      service.port(), "/devpay/wechat/oauth/confirm?" + page.query(QUrl::FullyEncoded).toStdString() + "&choice=allow");
  QUrl forged = back;
  // The same answer with its state replaced by 12345 has to be dropped, leaving the binding screen
  // on top.
  forged.setQuery(back.query().replace(QRegularExpression("state=[^&]*"), "state=12345"));
  delegate.openURL(forged);
  EXPECT_EQ(nav->topViewController(), bind) << "an answer with another state is dropped";
  EXPECT_TRUE(delegate.openURL(back));
  auto* phone = topAs<BundleWXPhoneViewController>();
  ASSERT_NE(phone, nullptr);

  phone->yzmBtnClick();
  // The countdown has begun once time() falls below 61, which happens only after the code request
  // succeeds.
  ASSERT_TRUE(waitUntil([&] { return phone->time() < 61; }));
  // Dumped JSON is compared whole, so an extra or missing key fails as well as a wrong value.
  EXPECT_EQ(json::dump(last("1013")),
            json::dump(Json{{"businessType", "1013"}, {"type", "4"}, {"mobileNo", sample::kMobileNo}}));
  phone->yzmTF()->setText(QString::fromStdString(checkCode()));
  phone->gotoNextClick();
  ASSERT_TRUE(waitUntil([&] { return topAs<WeiChatMoneyViewController>() != nullptr; }));
  auto* withdraw = topAs<WeiChatMoneyViewController>();
  // The 1062 request must carry the openid the pay pages derive for the login app's id, the one
  // the authorisation answer handed over.
  EXPECT_EQ(json::stringValue(last("1062"), "wxgOpenId"),
            devservice::PayPages::openidFor(devservice::developmentConfig().value("wechat.loginAppId")));
  EXPECT_EQ(withdraw->maxString(), QStringLiteral("200.00"));
  EXPECT_EQ(withdraw->nickNameLabel()->text(), QString::fromUtf8(devservice::SampleBills::kNickName));

  // Refused: a wrong code moves nothing and opens nothing.
  withdraw->moneyTF()->setText(QStringLiteral("50.00"));
  // The first attempt uses a wrong code, 99999. It must bring up exactly one alert, leave the
  // store's balance as seeded and keep the withdrawal screen on top.
  withdraw->tixianClick();
  confirmWithCode(withdraw, "99999");
  ASSERT_TRUE(waitUntil([&] { return !alerts.shown.empty(); }));
  EXPECT_EQ(alerts.messages(), std::vector<std::string>{"验证码错误"});
  EXPECT_EQ(balance(), sample::kBalance);
  EXPECT_EQ(nav->topViewController(), withdraw);

  // The second attempt reuses the 50.00 still in the field, this time with the accepted code.
  withdraw->tixianClick();
  confirmWithCode(withdraw, checkCode());
  ASSERT_TRUE(waitUntil([&] { return topAs<MyBillViewController>() != nullptr; }));
  EXPECT_EQ(alerts.messages().back(), "提现成功!");
  // The request keys are checked as the service spells them, moblieNo included.
  EXPECT_EQ(json::dump(last("1058")), json::dump(Json{{"businessType", "1058"},
                                                      {"memberId", sample::kMemberId},
                                                      {"amount", "50.00"},
                                                      {"checkCode", checkCode()},
                                                      {"moblieNo", sample::kMobileNo}}));
  // 50.00 withdrawn is 5000 in the store's minor units.
  EXPECT_EQ(balance(), sample::kBalance - 5000);
  EXPECT_EQ(devservice::MemberMoney(world.store().database()).summary(sample::kMemberId).expense, 5000)
      << "the wallet's expense counts the withdrawal";
  ASSERT_TRUE(waitUntil([&] { return wallet->balance == devservice::amountText(sample::kBalance - 5000); }));

  auto* bills = topAs<MyBillViewController>();
  ASSERT_TRUE(waitUntil([&] { return !bills->dataArray().empty(); }));
  // The new withdrawal must be the first row, with tradeType "3" and amount 50.00.
  const Json newest = bills->dataArray().front();
  EXPECT_EQ(json::stringValue(newest, "tradeType"), "3");
  EXPECT_EQ(json::stringValue(newest, "amount"), "50.00");
  // Going back from the bills skips the withdrawal and both binding screens and lands on the
  // wallet.
  bills->itemBackClick();
  EXPECT_EQ(nav->topViewController(), wallet) << "past the withdrawal and the binding screens";
}

TEST_F(WithdrawalRoad, BillsPageByKindAndAShareCashBackShowsItsPartnersChain) {
  nav->pushViewController(links::bills(), false);
  auto* bills = topAs<MyBillViewController>();
  // The bills load ten at a time; pulling up adds the next ten.
  ASSERT_TRUE(waitUntil([&] { return bills->dataArray().size() == 10u; }));
  std::size_t loads = service.operations("1041").size();
  bills->pullUpEvent();
  ASSERT_TRUE(waitUntil([&] { return bills->dataArray().size() == 20u; }));
  // Filtering by kind 5 reloads. The wait needs more than loads + 1 requests, the pull-up's and
  // the filter's, so the four rows counted come from the filtered load and not a stale page.
  bills->serarchKeyCallBack(QStringLiteral("5"));
  ASSERT_TRUE(
      waitUntil([&] { return service.operations("1041").size() > loads + 1 && bills->dataArray().size() == 4u; }));
  for (const Json& b : bills->dataArray()) EXPECT_EQ(json::stringValue(b, "tradeType"), "5");
  bills->serarchKeyCallBack(QStringLiteral("6"));
  ASSERT_TRUE(waitUntil([&] { return bills->dataArray().size() == 8u; })) << "both refunds";

  // Filters back to kind 5 so that row 0 is a share cash-back, whose detail shows the partner's
  // chain.
  bills->serarchKeyCallBack(QStringLiteral("5"));
  ASSERT_TRUE(waitUntil([&] { return bills->dataArray().size() == 4u; }));
  bills->didSelectRowAtIndexPath(*bills->tableView(), {0, 0});
  auto* detail = topAs<BillDetailViewController>();
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(waitUntil([&] { return detail->rows().size() == 4u; }));
  EXPECT_EQ(detail->rows()[0]->label1()->text(), QStringLiteral("注册用户"));
  EXPECT_FALSE(detail->rows()[0]->label2()->text().isEmpty());
  // The face button presents the level screen over the window's root, not on the navigation stack.
  detail->rows()[0]->faceBtnClick();
  ASSERT_TRUE(waitUntil([&] { return window.rootViewController()->presentedViewController() != nullptr; }));
  auto* levels = dynamic_cast<LevelViewController*>(window.rootViewController()->presentedViewController());
  ASSERT_NE(levels, nullptr);
  ASSERT_TRUE(levels->dataArray().is_array());
  EXPECT_EQ(json::stringValue(levels->dataArray().front(), "RelationType"), "A");
}

TEST_F(WithdrawalRoad, ABankCardIsBoundWithTheCheckCodeAndOnlyItsLastDigitsAreKept) {
  nav->pushViewController(links::bankCardForm(), false);
  auto* form = topAs<CreatBankCardInfoViewController>();
  // The card number ends in 3445; the store must keep only those last four digits.
  form->textFiled1()->setText(QStringLiteral("6222020200112233445"));
  form->textFiled2()->setText(QStringLiteral("张小明"));
  form->textFiled3()->setText(QStringLiteral("11010519491231002X"));
  form->textFiled4()->setText(QString::fromUtf8(sample::kMobileNo));
  form->sendCodeBtnClick();
  // As with the phone binding, a countdown below 61 shows the code request succeeded before the
  // code is typed.
  ASSERT_TRUE(waitUntil([&] { return form->time() < 61; }));
  form->textFiled5()->setText(QString::fromStdString(checkCode()));
  form->gotoNextBtnClick();
  ASSERT_TRUE(waitUntil([&] { return topAs<AddBankCardViewController>() != nullptr; }));
  const std::vector<Json> cards = served.bills().bills().cards(sample::kMemberId);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(json::stringValue(cards[0], "cardTail"), "3445");
}

}  // namespace
