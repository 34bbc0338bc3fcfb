// The payment road over real HTTP: the wallet and its check code, WeChat
// Pay's prepay fields and signature, the pages that stand in for the WeChat
// and Alipay apps returning to the application, the WeChat authorisation and
// token exchange, and what a payment leaves in the store across a restart.
#include "devservice/DevServiceTest.h"
#include "support/RedirectLocation.h"
#include "support/TestHome.h"
#include "support/devservice/PayPageHtml.h"
#include "support/devservice/PaySignatures.h"
#include "support/devservice/ServedWorld.h"
#include "support/devservice/TemporaryStore.h"
#include "support/devservice/store/Amount.h"

#include <QFile>
#include <QUrl>
#include <QUrlQuery>

namespace {

namespace sample = devservice::sample;
using devservice::QueryItems;

// The pay app id, which the pay confirm pages also use as the scheme they return to.
constexpr const char* kPayScheme = "wxdev0000000000pay";

// Serves a world over a temporary store on top of the base fixture, so operations and pages read
// and write that store, and restart can check what was persisted.
class Payments : public DevServiceTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first, and serveWorld then uses its config and svc.
    DevServiceTest::SetUp();
    serveWorld(world.store());
  }
  void serveWorld(devservice::Store& store) {
    // A new ServedWorld is built over the given store and installed on svc; restart clears its
    // handler and pages.
    served = std::make_unique<devservice::ServedWorld>(store, config);
    served->serve(svc);
  }
  // The order matters: stop, drop the handler and pages tied to the old ServedWorld, destroy that
  // ServedWorld, reopen the store from what it wrote, serve again, then start. Only persisted
  // state can answer afterwards.
  void restart() {
    svc.stop();
    svc.setHandler({});
    svc.servePages({});
    served.reset();
    serveWorld(world.reopen());
    svc.start();
  }

  // Posts the operation and returns its reply with Data deciphered.
  Json call(Json operation) { return openReply(post(operation)); }
  Json sendCode(const std::string& mobileNo = sample::kMobileNo) {
    // Type 3 asks for a code; after this call the tests pay with "12345".
    return call({{"businessType", "1013"}, {"mobileNo", mobileNo}, {"type", "3"}});
  }
  Json payFromWallet(const std::string& amount, const std::string& orderId, const std::string& code) {
    return call({{"businessType", "1054"}, {"memberId", sample::kMemberId}, {"amount", amount}, {"orderId", orderId},
                 {"cheakCode", code}});
  }
  std::string balance() {
    // Reads balanceTotal from Data as text, such as "200.00".
    return json::stringValue(call({{"businessType", "1034"}, {"memberId", sample::kMemberId}})["Data"], "balanceTotal");
  }
  Json detail(const std::string& orderId) {
    return call({{"businessType", "1030"}, {"memberId", sample::kMemberId}, {"orderId", orderId}})["Data"];
  }
  std::string placeOrder() {
    // Places an order with provider 24 and returns its new id. The wallet test pays 12.00 as the
    // fare of such an order.
    return call({{"businessType", "1028"}, {"memberId", sample::kMemberId}, {"providerId", "24"}, {"goodType", "文件"},
                 {"goodWeight", "1kg以内"}, {"postmobileNo", "13800138000"}, {"postname", "张小明"},
                 {"acceptancemobileNo", "13611112222"}, {"acceptancename", "王芳"}})["Data"]["orderId"];
  }
  httplib::Result page(const std::string& path, const QueryItems& items) {
    // The items are turned into query text, and the request is a plain GET.
    return client()->Get(path + "?" + devservice::queryText(items));
  }
  // The address a confirm step sends the browser to.
  QUrl returnAddress(const std::string& path, const QueryItems& items) {
    return testsupport::redirectLocation(svc.port(), path + "?" + devservice::queryText(items));
  }
  static std::string item(const QUrl& url, const char* key) {
    // Reads one query value fully decoded, so "velko&co" comes back as it was sent. A missing key
    // yields empty text.
    return QUrlQuery(url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).toStdString();
  }

  // Declared before served, so served is destroyed first and the store it was built over outlives
  // it.
  devservice::TemporaryStore world;
  std::unique_ptr<devservice::ServedWorld> served;
};

// If the file cannot be opened, the EXPECT fails the test. An unparsable body yields an empty
// object.
Json alipayVectors() {
  QFile file(testsupport::fixturePath("alipay-vectors.json"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return json::parse(file.readAll().toStdString()).value_or(Json::object());
}

TEST(PayAmounts, OnlyPositiveDecimalsOfAtMostTwoPlacesAreAmounts) {
  // Amounts are counted in fen: "12.05" gives 1205 and "999999999.99" gives 99999999999, the
  // largest accepted. Zero, signs, more than two places, bare dots, spaces, exponents, suffixes
  // and 1000000000 all give nothing.
  const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
      {"12", 1200},   {"12.5", 1250},  {"12.05", 1205},      {"0.01", 1},      {"999999999.99", 99999999999},
      {"0", {}},      {"0.00", {}},    {"-1", {}},           {"+1", {}},       {"1.234", {}},
      {"1.", {}},     {".5", {}},      {"", {}},             {" 12", {}},      {"1e3", {}},
      {"12元", {}},   {"1000000000", {}}};
  for (const auto& [text, fen] : cases) EXPECT_EQ(devservice::parseAmount(text), fen) << text;
  // amountText always writes two places, so 20000 gives "200.00".
  EXPECT_EQ(devservice::amountText(1205), "12.05");
  EXPECT_EQ(devservice::amountText(20000), "200.00");
}

TEST(PaySignatures, WeChatPaySignMatchesAKnownAnswer) {
  // printf '%s' 'appid=wxdev0000000000pay&noncestr=5K8264ILTKCH16CQ2502SI8ZNMTM67VS&package=Sign=WXPay&partnerid=
  //   1900088001&prepayid=wx20241205142031a1b2c3d4e5f6a7b8c9d0e1&timestamp=1733379631&key=VelkoDevWxPayApiKey0123456789abc'
  //   | md5sum | tr a-f A-F
  const std::map<std::string, std::string> fields = {{"timestamp", "1733379631"},
                                                     {"prepayid", "wx20241205142031a1b2c3d4e5f6a7b8c9d0e1"},
                                                     {"partnerid", "1900088001"},
                                                     {"package", "Sign=WXPay"},
                                                     {"noncestr", "5K8264ILTKCH16CQ2502SI8ZNMTM67VS"},
                                                     {"appid", kPayScheme}};
  EXPECT_EQ(devservice::wechatPaySign(fields, "VeelgYpuLdKdaYftKpc5210694031gly"), "EBB00AE2A7BE55BB47526EB82BBE41AC");
}

TEST_F(Payments, WalletPaymentRefusalsLeaveBalanceAndOrderAsTheyWere) {
  EXPECT_EQ(balance(), "200.00");
  const std::string fresh = placeOrder(), another = placeOrder();
  // Copies the fresh order, drops its id and raises its amount to 200.01. Placing it then makes an
  // order one fen dearer than the 200.00 balance.
  Json dear = *world.store().orders().find(sample::kMemberId, fresh);
  dear.erase("orderId");
  dear["amount"] = "200.01";
  const std::string costly = world.store().orders().place(sample::kMemberId, dear);
  ASSERT_EQ(payFromWallet("12.00", fresh, "12345")["Msg"], "验证码错误");  // no code was asked for
  // From here on, the code "12345" is one the service accepts.
  ASSERT_EQ(sendCode()["Result"], 1);

  // Most refusals use the fresh order with the valid code, so the successful payment at the end
  // shows that no refusal used up the code or paid the order.
  const struct {
    const char* what;
    std::string amount, orderId, code, msg;
  } refusals[] = {
      {"wrong code", "12.00", fresh, "54321", "验证码错误"},
      {"empty code", "12.00", fresh, "", "验证码错误"},
      {"unknown order", "12.00", "VL209901010001", "12345", "订单不存在"},
      {"paid already", "12.00", "VL202412010001", "12345", "订单已支付"},
      {"expired", "12.00", "VL202411150003", "12345", "订单已失效"},
      {"balance too small", "200.01", costly, "12345", "余额不足"},
      {"not the fare", "12.5", fresh, "12345", "支付金额与订单金额不符"},
      {"not an amount", "abc", fresh, "12345", "请输入正确的金额"},
      {"zero", "0", fresh, "12345", "请输入正确的金额"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.what);
    const Json reply = payFromWallet(r.amount, r.orderId, r.code);
    EXPECT_EQ(reply["Result"], 0);
    EXPECT_EQ(reply["Msg"], r.msg);
  }
  // Nine refusals later the balance and the order's status are unchanged.
  EXPECT_EQ(balance(), "200.00");
  EXPECT_EQ(detail(fresh)["status"], "0");

  // "12" is accepted for a fare of 12.00 because both are compared as 1200 fen.
  const Json paid = payFromWallet("12", fresh, "12345");  // its fare, 12.00
  ASSERT_EQ(paid["Result"], 1) << paid;
  // The reply is the order as the detail now shows it: in transit, its coupon card filled and paid.
  EXPECT_EQ(paid["Data"]["orderId"], fresh);
  EXPECT_EQ(paid["Data"]["status"], "1");
  EXPECT_EQ(paid["Data"]["isUse"], "2");
  EXPECT_EQ(paid["Data"]["amount"], "12.00");
  EXPECT_EQ(json::stringValue(paid["Data"], "checkCode").size(), 6u);
  // rfind('Q', 0) returns 0 only when payCode starts with Q.
  EXPECT_EQ(json::stringValue(paid["Data"], "payCode").rfind('Q', 0), 0u);
  EXPECT_EQ(paid["Data"]["list"][0]["state"], "运费12.00元已支付");
  // 200.00 minus the 12.00 fare.
  EXPECT_EQ(balance(), "188.00");
  EXPECT_EQ(payFromWallet("1", another, "12345")["Msg"], "验证码错误");  // a code pays once
}

TEST_F(Payments, BalanceAndPaidStateOutliveARestart) {
  sendCode();
  ASSERT_EQ(payFromWallet("12.00", sample::kPayableOrderId, "12345")["Result"], 1);
  // restart reopens the store, so the checks below see only what was written to it.
  restart();
  EXPECT_EQ(balance(), "188.00");
  const Json order = detail(sample::kPayableOrderId);
  EXPECT_EQ(order["status"], "1");
  EXPECT_EQ(order["isUse"], "2");
  // A fresh code is asked for, so the refusal below comes from the paid state and not from a spent
  // code.
  sendCode();
  EXPECT_EQ(payFromWallet("12.00", sample::kPayableOrderId, "12345")["Msg"], "订单已支付");
}

TEST_F(Payments, CodeRequestsAndTheAmountCheckRefuseWhatCannotBe) {
  const struct {
    Json operation;
    const char* msg;  // "" when accepted
  } cases[] = {
      {{{"businessType", "1013"}, {"mobileNo", "13800138000"}, {"type", "4"}}, ""},
      {{{"businessType", "1013"}, {"mobileNo", "1380013800"}, {"type", "3"}}, "请输入正确的手机号"},
      {{{"businessType", "1013"}, {"mobileNo", "13800138000"}}, "验证码类型不正确"},
      {{{"businessType", "1060"}, {"memberId", sample::kMemberId}, {"amount", "12.00"}, {"providerType", "24"}}, ""},
      {{{"businessType", "1060"}, {"memberId", sample::kMemberId}, {"amount", "-12"}, {"providerType", "24"}},
       "请输入正确的金额"},
      {{{"businessType", "1060"}, {"memberId", sample::kMemberId}, {"amount", "12"}, {"providerType", "999"}},
       "快递服务商不存在"},
      {{{"businessType", "1060"}, {"memberId", "99999"}, {"amount", "12"}, {"providerType", "24"}}, "请先登录"},
      {{{"businessType", "1034"}, {"memberId", "99999"}}, "请先登录"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation.dump());
    const Json reply = call(c.operation);
    // *c.msg is nonzero for a non-empty message, so refusals expect Result 0 and accepted cases
    // expect 1.
    EXPECT_EQ(reply["Result"], *c.msg ? 0 : 1);
    EXPECT_EQ(json::stringValue(reply, "Msg"), c.msg);
  }
}

TEST_F(Payments, WeChatPayPagePaysAPrepayWhoseSignVerifiesAndReturnsToTheApplication) {
  const Json prepay = call({{"businessType", "1037"}, {"orderNo", sample::kPayableOrderId},
                            {"description", "Velko支付"}, {"money", "12.00"}});
  ASSERT_EQ(prepay["Result"], 1) << prepay;
  const Json& fields = prepay["Data"];
  EXPECT_EQ(fields["appid"], kPayScheme);
  EXPECT_EQ(fields["package"], "Sign=WXPay");
  EXPECT_GT(std::stoll(json::stringValue(fields, "timestamp")), 1700000000);
  QueryItems items;
  // The keys are copied in this order, which puts noncestr at index 3.
  for (const char* key : {"appid", "partnerid", "prepayid", "noncestr", "timestamp", "package", "sign"})
    items.emplace_back(key, json::stringValue(fields, key));

  QueryItems forged = items;
  forged[3].second = "another-nonce";  // the sign no longer covers the fields
  const httplib::Result refused = page("/devpay/wechat", forged);
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->body.find("签名错误"), std::string::npos);
  EXPECT_EQ(refused->body.find("choice=pay"), std::string::npos);  // no pay button
  forged.emplace_back("choice", "pay");
  // Even with choice=pay, confirming the forged fields returns ret -1, so going straight to
  // confirm does not get round the refused page.
  EXPECT_EQ(item(returnAddress("/devpay/wechat/confirm", forged), "ret"), "-1");

  const httplib::Result shown = page("/devpay/wechat", items);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->status, 200);
  EXPECT_NE(shown->body.find(sample::kPayableOrderId), std::string::npos);
  EXPECT_NE(shown->body.find("¥12.00"), std::string::npos);
  EXPECT_NE(shown->body.find("choice=pay"), std::string::npos);

  QueryItems cancel = items, pay = items;
  cancel.emplace_back("choice", "cancel");
  pay.emplace_back("choice", "pay");
  // Cancelling returns ret -2 with an empty returnKey and leaves the order unpaid, as the next
  // line checks.
  EXPECT_EQ(returnAddress("/devpay/wechat/confirm", cancel).toString().toStdString(),
            std::string(kPayScheme) + "://pay/?returnKey=&ret=-2");
  EXPECT_EQ(detail(sample::kPayableOrderId)["status"], "0");
  // Paying returns ret 0, and the order's detail then shows isUse "2".
  EXPECT_EQ(returnAddress("/devpay/wechat/confirm", pay).toString().toStdString(),
            std::string(kPayScheme) + "://pay/?returnKey=&ret=0");
  EXPECT_EQ(detail(sample::kPayableOrderId)["isUse"], "2");
  EXPECT_EQ(item(returnAddress("/devpay/wechat/confirm", pay), "ret"), "-1");  // paid once only
  EXPECT_EQ(balance(), "200.00");  // not from the wallet
}

TEST_F(Payments, AlipayPageVerifiesTheOrderStringsRsaSignatureAndRefusesAChangedOne) {
  const Json vectors = alipayVectors();
  const std::string signedOrder = vectors["signedOrderString"];
  std::string changedOrder = signedOrder, changedSign = signedOrder;
  // 17 is the length of total_fee="12.00": nine letters, '=', two quotes and five digits.
  changedOrder.replace(changedOrder.find("total_fee=\"12.00\""), 17, "total_fee=\"0.01\"");
  // Seven characters match &sign=" and the value starts right after them, so +9 lands on the
  // value's third character.
  char& letter = changedSign[changedSign.find("&sign=\"") + 9];  // one letter of the Base64 signature
  letter = letter == 'A' ? 'B' : 'A';

  for (const std::string& order : {changedOrder, changedSign}) {
    const httplib::Result shown = page("/devpay/alipay", {{"scheme", "vlk"}, {"orderString", order}});
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->body.find("签名验证失败"), std::string::npos) << shown->body;
    EXPECT_EQ(shown->body.find("choice=pay"), std::string::npos);
    const QUrl back = returnAddress("/devpay/alipay/confirm", {{"scheme", "vlk"}, {"orderString", order}, {"choice", "pay"}});
    EXPECT_EQ(back.scheme(), "vlk");
    EXPECT_EQ(back.host(), "safepay");
    EXPECT_EQ(item(back, "resultStatus"), "4000");
  }
  EXPECT_EQ(detail(sample::kPayableOrderId)["status"], "0");

  const httplib::Result shown = page("/devpay/alipay", {{"scheme", "vlk"}, {"orderString", signedOrder}});
  ASSERT_TRUE(shown);
  EXPECT_NE(shown->body.find("已验证（RSA）"), std::string::npos) << shown->body;
  EXPECT_NE(shown->body.find("choice=pay"), std::string::npos);
  // Cancelling a verified order returns resultStatus 6001.
  EXPECT_EQ(item(returnAddress("/devpay/alipay/confirm", {{"scheme", "vlk"}, {"orderString", signedOrder}, {"choice", "cancel"}}),
                 "resultStatus"),
            "6001");
  const QueryItems pay = {{"scheme", "vlk"}, {"orderString", signedOrder}, {"choice", "pay"}};
  const QUrl paid = returnAddress("/devpay/alipay/confirm", pay);
  // Paying returns 9000, and result echoes success and the order number.
  EXPECT_EQ(item(paid, "resultStatus"), "9000");
  EXPECT_NE(item(paid, "result").find("success=\"true\""), std::string::npos);
  EXPECT_NE(item(paid, "result").find("out_trade_no=\"VL202412050004\""), std::string::npos);
  EXPECT_EQ(detail(sample::kPayableOrderId)["isUse"], "2");
  EXPECT_EQ(item(returnAddress("/devpay/alipay/confirm", pay), "resultStatus"), "4000");  // paid once only
}

TEST_F(Payments, PagesEscapeWhatTheyEchoAndReturnOnlyToPlausibleAddresses) {
  std::string order = alipayVectors()["signedOrderString"];
  // 16 is the length of subject="VLKPAY". The new subject carries markup and quotes that the page
  // must escape when it echoes them.
  order.replace(order.find("subject=\"VLKPAY\""), 16, "subject=\"<script>alert(1)</script>&'\"");
  const httplib::Result shown = page("/devpay/alipay", {{"scheme", "vlk"}, {"orderString", order}});
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->body.find("<script>"), std::string::npos);

  // The cases are a script scheme, an empty scheme, an app id carrying a header line, and an
  // unknown app id at the authorisation confirm step.
  const std::vector<std::pair<std::string, QueryItems>> refused = {
      {"/devpay/alipay", {{"scheme", "javascript:alert(1)//"}, {"orderString", order}}},
      {"/devpay/alipay/confirm", {{"scheme", ""}, {"orderString", order}, {"choice", "cancel"}}},
      {"/devpay/wechat/confirm", {{"appid", "evil\r\nSet-Cookie: x=1"}, {"choice", "cancel"}}},
      {"/devpay/wechat/oauth/confirm", {{"appid", "wxunknown"}, {"state", "velko"}, {"choice", "allow"}}},
  };
  for (const auto& [path, items] : refused) {
    SCOPED_TRACE(path);
    const httplib::Result res = page(path, items);
    ASSERT_TRUE(res);
    // A 400 with no Location header means the browser is sent nowhere, and the injected header
    // line must not become a cookie.
    EXPECT_EQ(res->status, 400);
    EXPECT_FALSE(res->has_header("Location"));
    EXPECT_EQ(res->body.find("<script>"), std::string::npos);
    EXPECT_FALSE(res->has_header("Set-Cookie"));
  }
}

TEST_F(Payments, WeChatAuthorisationCodeBecomesTheOpenIdOnce) {
  const std::string appId = config.value("wechat.loginAppId"), secret = config.value("wechat.loginSecret");
  // The '&' in state checks that it is encoded on the way out and read back intact.
  const QueryItems request = {{"appid", appId}, {"scope", "snsapi_userinfo"}, {"state", "velko&co"}};
  const httplib::Result shown = page("/devpay/wechat/oauth", request);
  ASSERT_TRUE(shown);
  EXPECT_NE(shown->body.find("同意"), std::string::npos);

  QueryItems cancel = request, allow = request;
  cancel.emplace_back("choice", "cancel");
  allow.emplace_back("choice", "allow");
  const QUrl cancelled = returnAddress("/devpay/wechat/oauth/confirm", cancel);
  // Cancelling gives no code and ret -2.
  EXPECT_EQ(item(cancelled, "code"), "");
  EXPECT_EQ(item(cancelled, "ret"), "-2");
  const QUrl allowed = returnAddress("/devpay/wechat/oauth/confirm", allow);
  // Allowing returns to a scheme equal to the app id, with host oauth.
  EXPECT_EQ(allowed.scheme().toStdString(), appId);
  EXPECT_EQ(allowed.host(), "oauth");
  EXPECT_EQ(item(allowed, "state"), "velko&co");
  const std::string code = item(allowed, "code");
  ASSERT_FALSE(code.empty());

  auto exchange = [&](const std::string& withSecret, const std::string& withCode) {
    const httplib::Result res = page("/sns/oauth2/access_token", {{"appid", appId},
                                                                  {"secret", withSecret},
                                                                  {"code", withCode},
                                                                  {"grant_type", "authorization_code"}});
    EXPECT_TRUE(res);
    // A failed request or a non-JSON body yields a null Json, so the errcode checks then fail.
    return res ? json::parse(res->body).value_or(Json()) : Json();
  };
  // The errcodes in order: an unknown code gives 40029, a wrong secret gives 40125, and a reused
  // code gives 40163.
  EXPECT_EQ(exchange(secret, "not-a-code")["errcode"], 40029);
  EXPECT_EQ(exchange("0123", code)["errcode"], 40125);
  const Json token = exchange(secret, code);
  // The openid comes from the app id alone, through openidFor, and is 28 characters long.
  EXPECT_EQ(token["openid"], devservice::PayPages::openidFor(appId)) << token;
  EXPECT_EQ(json::stringValue(token, "openid").size(), 28u);
  EXPECT_EQ(exchange(secret, code)["errcode"], 40163);  // used once
}

}  // namespace

namespace {

TEST_F(Payments, AMembershipOrderIsPaidThroughTheWeChatPayPageForItsPriceOnly) {
  const Json opened = call({{"businessType", "1035"}, {"memberId", sample::kMemberId}, {"shareCode", "VLK888"}});
  ASSERT_EQ(opened["Result"], 1) << opened;
  const std::string orderId = opened["Data"]["orderId"];
  // The order is a 1035 membership order, and a prepay for any amount other than its price is
  // refused.
  EXPECT_EQ(call({{"businessType", "1037"}, {"orderNo", orderId}, {"money", "1.00"}})["Msg"], "支付金额与订单金额不符");

  // 99.00 is the membership price, which the page shows as ¥99.00.
  const Json prepay = call({{"businessType", "1037"}, {"orderNo", orderId}, {"description", "Velko会员"}, {"money", "99.00"}});
  ASSERT_EQ(prepay["Result"], 1) << prepay;
  QueryItems pay;
  for (const char* key : {"appid", "partnerid", "prepayid", "noncestr", "timestamp", "package", "sign"})
    pay.emplace_back(key, json::stringValue(prepay["Data"], key));
  const httplib::Result shown = page("/devpay/wechat", pay);
  ASSERT_TRUE(shown);
  EXPECT_NE(shown->body.find(orderId), std::string::npos);
  EXPECT_NE(shown->body.find("¥99.00"), std::string::npos);
  pay.emplace_back("choice", "pay");
  EXPECT_EQ(item(returnAddress("/devpay/wechat/confirm", pay), "ret"), "0");
  // The second confirm returns -1 because the order is already paid.
  EXPECT_EQ(item(returnAddress("/devpay/wechat/confirm", pay), "ret"), "-1");  // paid once only

  const Json status = call({{"businessType", "1050"}, {"memberId", sample::kMemberId}})["Data"];
  // Paying the order sets memberState to "2" in the reply and isVL to "2" in the stored member
  // record.
  EXPECT_EQ(status["memberState"], "2");
  EXPECT_EQ(world.store().members().record(sample::kMemberId)->value("isVL", ""), "2");
  EXPECT_EQ(balance(), "200.00");  // not from the wallet
}

TEST_F(Payments, AnAlipayPaymentOfAMembershipOrderSettlesTheMembership) {
  const std::string orderId =
      call({{"businessType", "1035"}, {"memberId", sample::kMemberId}, {"shareCode", "VLK888"}})["Data"]["orderId"];
  devservice::Payments& payments = world.store().payments();
  // This goes straight to the store's payments: the order is payable before any attempt is made.
  EXPECT_EQ(payments.payable(orderId), devservice::Payments::Refusal::None);
  // 100 fen is not the price, so the attempt is refused as the wrong amount and leaves the order
  // payable.
  EXPECT_EQ(payments.byAlipay(orderId, 100).refusal, devservice::Payments::Refusal::WrongAmount);
  // Paying the exact kPrice succeeds. After that, payable reports PaidAlready and the member's
  // isVL becomes "2".
  EXPECT_TRUE(payments.byAlipay(orderId, devservice::MemberMoney::kPrice));
  EXPECT_EQ(payments.payable(orderId), devservice::Payments::Refusal::PaidAlready);
  EXPECT_EQ(world.store().members().record(sample::kMemberId)->value("isVL", ""), "2");
}

}  // namespace
