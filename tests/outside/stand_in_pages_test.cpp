// The desktop stand-ins hand a payment or sign-in to the configured page in
// the desktop's browser, with every value escaped as one query value; without
// a page they say plainly that the phone app is not available.
#include "outside/AlipayClient.h"
#include "outside/WeChatClient.h"
#include "platform/Application.h"
#include "platform/Config.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

using namespace outside;

namespace {

// The URL opener set in SetUp answers with opens, so setting opens to false makes opening fail
// mid-test. The Application keeps the URLs in openedURLs for the checks. TearDown resets the
// Application and installs an empty config, so later tests see no pages.
class StandInPages : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::shared().resetForTesting();
    // The lambda reads opens through this each time it is called, so a change made later in the
    // test takes effect.
    platform::Application::shared().setURLOpener([this](const QUrl&) { return opens; });
  }
  void TearDown() override {
    platform::Application::shared().resetForTesting();
    platform::Config::setCurrent(platform::Config());
  }
  // Sets the three page addresses; without them the clients open nothing and answer as
  // unavailable.
  static void usePages() {
    platform::Config c;
    c.set("wechat.payPageUrl", "http://127.0.0.1:18580/devpay/wechat");
    c.set("wechat.authPageUrl", "http://127.0.0.1:18580/devpay/wechat/oauth");
    c.set("alipay.payPageUrl", "http://127.0.0.1:18580/devpay/alipay");
    platform::Config::setCurrent(c);
  }
  static const std::vector<QUrl>& opened() { return platform::Application::shared().openedURLs(); }
  // The query items as the page reads them.
  static std::vector<std::pair<std::string, std::string>> items(const QUrl& url) {
    std::vector<std::pair<std::string, std::string>> out;
    // FullyDecoded undoes the percent-encoding, so the items compare with the raw values the
    // client sent.
    for (const auto& [k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
      out.emplace_back(k.toStdString(), v.toStdString());
    return out;
  }

  bool opens = true;
};

using Items = std::vector<std::pair<std::string, std::string>>;

TEST_F(StandInPages, WeChatPaymentAndSignInOpenTheirPages) {
  usePages();
  auto wechat = makeDesktopWeChatClient();
  wechat->registerApp("wxpay1");
  // These values contain +, /, = and & to check that each is escaped inside its own query value.
  // The largest 32-bit timestamp checks that it is written unsigned.
  PayRequest pay{"1900000109", "wx2017+pre/pay=", "n0nce&x", 4294967295u, "Sign=WXPay", "C380BEC2BFD727A4B6845133519F3AD6"};
  EXPECT_TRUE(wechat->sendPayRequest(pay));
  ASSERT_EQ(opened().size(), 1u);
  const QUrl page = opened()[0];
  EXPECT_EQ(page.toString(QUrl::RemoveQuery).toStdString(), "http://127.0.0.1:18580/devpay/wechat");
  EXPECT_EQ(items(page), (Items{{"appid", "wxpay1"},
                                {"partnerid", "1900000109"},
                                {"prepayid", "wx2017+pre/pay="},
                                {"noncestr", "n0nce&x"},
                                {"timestamp", "4294967295"},
                                {"package", "Sign=WXPay"},
                                {"sign", "C380BEC2BFD727A4B6845133519F3AD6"}}));
  // In the encoded URL, +, / and = become %2B, %2F and %3D, so the page neither splits the value
  // nor reads + as a space.
  EXPECT_TRUE(page.toString(QUrl::FullyEncoded).contains("prepayid=wx2017%2Bpre%2Fpay%3D&"));

  // Registering again replaces the app id, and the sign-in page receives the new one.
  wechat->registerApp("wxlogin1");
  const std::string state = wechat->makeAuthState();
  EXPECT_TRUE(wechat->sendAuthRequest({"snsapi_userinfo", state, ""}, nullptr, nullptr));
  ASSERT_EQ(opened().size(), 2u);
  EXPECT_EQ(opened()[1].toString(QUrl::RemoveQuery).toStdString(), "http://127.0.0.1:18580/devpay/wechat/oauth");
  // The third request field is empty here and does not appear in the query.
  EXPECT_EQ(items(opened()[1]), (Items{{"appid", "wxlogin1"}, {"scope", "snsapi_userinfo"}, {"state", state}}));

  opens = false;  // no browser took it
  EXPECT_FALSE(wechat->sendPayRequest(pay));
}

TEST_F(StandInPages, AlipayHandsTheWholeSignedOrderToItsPageWithoutCallingBack) {
  usePages();
  auto alipay = makeDesktopAlipayClient();
  // sign already holds percent-escapes. items shows the order arriving unchanged, so the whole
  // string is escaped once more as a single value.
  const std::string order = R"(partner="2088"&seller_id="s@x"&out_trade_no="V1"&total_fee="0.01"&sign="ab%2Bc%3D"&sign_type="RSA")";
  int callbacks = 0;
  alipay->payOrder(order, "vlk", [&](const Json&) { ++callbacks; });
  // When the page opens, payOrder does not call back.
  EXPECT_EQ(callbacks, 0) << "the result returns through the address";
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(opened()[0].toString(QUrl::RemoveQuery).toStdString(), "http://127.0.0.1:18580/devpay/alipay");
  EXPECT_EQ(items(opened()[0]), (Items{{"scheme", "vlk"}, {"orderString", order}}));

  opens = false;  // the page could not be opened: the payment fails at once
  Json result;
  alipay->payOrder(order, "vlk", [&](const Json& r) { result = r; });
  EXPECT_EQ(json::stringValue(result, "resultStatus"), AlipayResultStatus::kFailed);
}

TEST_F(StandInPages, WithoutPagesNothingIsOpened) {
  auto wechat = makeDesktopWeChatClient();
  wechat->registerApp("wxpay1");
  // Without configured pages both WeChat requests return false, and nothing is opened.
  EXPECT_FALSE(wechat->sendPayRequest(PayRequest{}));
  EXPECT_FALSE(wechat->sendAuthRequest({"snsapi_userinfo", wechat->makeAuthState(), ""}, nullptr, nullptr));
  Json result;
  makeDesktopAlipayClient()->payOrder("partner=\"1\"", "vlk", [&](const Json& r) { result = r; });
  EXPECT_EQ(json::stringValue(result, "resultStatus"), AlipayResultStatus::kFailed);
  EXPECT_EQ(json::stringValue(result, "memo"), "Alipay is not available on this desktop");
  EXPECT_TRUE(opened().empty());
}

// Each makeAuthState gives a new 32-character state that replaces the pending one. acceptAuthState
// takes only the pending state, exactly and once, so an empty, truncated, older or repeated state
// is refused.
TEST(WeChatAuthState, FreshForEachRequestAndAcceptedOnce) {
  auto wechat = makeDesktopWeChatClient();
  EXPECT_FALSE(wechat->acceptAuthState("")) << "nothing pending";
  const std::string first = wechat->makeAuthState();
  const std::string second = wechat->makeAuthState();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_NE(first, second);
  EXPECT_FALSE(wechat->acceptAuthState(first)) << "a newer request replaced it";
  EXPECT_FALSE(wechat->acceptAuthState(""));
  EXPECT_FALSE(wechat->acceptAuthState(second.substr(0, 31)));
  EXPECT_TRUE(wechat->acceptAuthState(second));
  EXPECT_FALSE(wechat->acceptAuthState(second)) << "a replayed answer";
}

}  // namespace
