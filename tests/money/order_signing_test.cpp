// The Alipay order string and its signature: known answers made with the
// openssl command line, the string's edge cases, the key's PEM form, and keys
// that cannot sign. Keys are TEST keys from the fixture.
#include "MoneyTestSupport.h"
#include "money/AlipayOrder.h"
#include "money/MD5DataSigner.h"
#include "money/Order.h"
#include "money/RSADataSigner.h"
#include "money/RSADataVerifier.h"
#include "money/RsaCrypto.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QUrl>

#include <openssl/err.h>

using namespace moneytest;

namespace {

Order fullOrder() {
  Order o;
  o.partner = "2088101122136241";
  o.sellerID = "test-seller@velko.invalid";
  o.outTradeNO = "VL202412010001";
  o.subject = "VLKPAY";
  o.body = "VLKPAY";
  o.totalFee = "12.00";
  o.notifyURL = "http://127.0.0.1:18580/api/AliPayNotice";
  o.service = "mobile.securitypay.pay";
  o.paymentType = "1";
  o.inputCharset = "utf-8";
  o.itBPay = "30m";
  o.showURL = "http://127.0.0.1:18580/alipay/m";
  return o;
}

TEST(OrderSigning, KnownAnswersOfTheOpensslCommandLine) {
  const Json& vectors = alipayVectors();
  ASSERT_TRUE(vectors.contains("signatures")) << "tests/support/fixtures/alipay-test-vectors.json";
  for (const Json& v : vectors["signatures"]) {
    const int bits = v["bits"];
    const std::string text = v["orderString"];
    SCOPED_TRACE(std::to_string(bits) + " " + text.substr(text.size() - 40));
    const RSADataSigner signer(testKey(bits)["privateKey"]);
    EXPECT_EQ(signer.signString(text), v["signatureEscaped"].get<std::string>());
    EXPECT_TRUE(RSADataVerifier(testKey(bits)["publicKey"]).verifyString(text, v["signatureBase64"]));
    EXPECT_FALSE(RSADataVerifier(testKey(bits)["publicKey"]).verifyString(text + " ", v["signatureBase64"]));
    // The buffer follows the key: 128 bytes for 1024 bits, 384 for 3072.
    EXPECT_EQ(dataFromSignatureBase64(v["signatureBase64"].get<std::string>())->size(), std::size_t(bits / 8));
  }
}

TEST(OrderSigning, TheOrderOfBothCallersIsTheFixturesString) {
  const std::string expected = alipayVectors()["signatures"][0]["orderString"];
  EXPECT_EQ(fullOrder().description(), expected);
  EXPECT_EQ(expected.rfind("partner=\"2088101122136241\"&seller_id=", 0), 0u);

  platform::Config config = devservice::developmentConfig();
  config.set("alipay.partner", "2088101122136241");
  config.set("alipay.seller", "test-seller@velko.invalid");
  config.set("alipay.showUrl", "http://127.0.0.1:18580/alipay/m");
  config.setServiceBase("http://127.0.0.1:18580/");
  EXPECT_EQ(alipayOrder(config, "VL202412010001", "12.00", "VLKPAY").description(), expected);

  config.set("alipay.privateKey", testKey(1024)["privateKey"]);
  EXPECT_EQ(signedAlipayOrderString(config, fullOrder()),
            expected + "&sign=\"" + alipayVectors()["signatures"][0]["signatureEscaped"].get<std::string>() +
                "\"&sign_type=\"RSA\"");
}

TEST(OrderSigning, OrderStringEdgeCases) {
  struct Case {
    const char* name;
    std::function<void(Order&)> change;
    std::string starts, contains;
    int pairs;
  };
  const std::vector<Case> cases = {
      {"every field but app_id", [](Order&) {}, "partner=\"", "&show_url=\"http://127.0.0.1:18580/alipay/m\"", 12},
      {"no partner", [](Order& o) { o.partner.reset(); }, "&seller_id=\"test-seller@velko.invalid\"&", "", 11},
      {"empty subject", [](Order& o) { o.subject = ""; }, "partner=", "&subject=\"\"&body=", 12},
      {"app id", [](Order& o) { o.appID = "2016"; }, "partner=", "&show_url=\"http://127.0.0.1:18580/alipay/m\"&app_id=\"2016\"", 13},
      {"never written", [](Order& o) { o.goodsType = "1", o.rnCheck = "1", o.appenv = "x"; }, "partner=", "", 12},
      {"outContext in order", [](Order& o) { o.outContext = {{"z", "1"}, {"a", "2"}}; }, "partner=",
       "alipay/m\"&z=\"1\"&a=\"2\"", 14},
      {"no escaping", [](Order& o) { o.body = "a\"b&c=d 快递"; }, "partner=", "&body=\"a\"b&c=d 快递\"&", 12},
      {"nothing", [](Order& o) { o = Order(); }, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Order o = fullOrder();
    c.change(o);
    const std::string s = o.description();
    EXPECT_EQ(s.rfind(c.starts, 0), 0u) << s;
    EXPECT_NE(s.find(c.contains), std::string::npos) << s;
    if (std::string(c.name) != "no escaping") EXPECT_EQ(std::count(s.begin(), s.end(), '"'), 2 * c.pairs) << s;
  }
}

TEST(OrderSigning, PemFormWrapsAt79AndSignsAKeyGivenOnManyLines) {
  const std::string key = testKey(1024)["privateKey"];
  ASSERT_EQ(key.size(), 848u);
  const std::string pem = RSADataSigner::formatPrivateKey(key);
  const QStringList lines = QString::fromStdString(pem).split(QLatin1Char('\n'));
  EXPECT_EQ(lines.first(), QStringLiteral("-----BEGIN PRIVATE KEY-----"));
  EXPECT_EQ(lines.last(), QStringLiteral("-----END PRIVATE KEY-----"));  // no newline after it
  EXPECT_EQ(lines.size(), 2 + 11);
  for (int i = 1; i < 11; ++i) EXPECT_EQ(lines[i].size(), 79);
  EXPECT_EQ(lines[11].size(), 848 - 790);

  // Line breaks inside the given key are dropped and the text wrapped again.
  std::string broken;
  for (std::size_t i = 0; i < key.size(); i += 64) broken += key.substr(i, 64) + "\r\n";
  EXPECT_EQ(RSADataSigner::formatPrivateKey(broken), pem);
  const std::string text = alipayVectors()["signatures"][0]["orderString"];
  EXPECT_EQ(RSADataSigner(broken).signString(text), RSADataSigner(key).signString(text));

  EXPECT_EQ(RSADataSigner::formatPrivateKey(std::string(158, 'A')),
            "-----BEGIN PRIVATE KEY-----\n" + std::string(79, 'A') + "\n" + std::string(79, 'A') +
                "\n\n-----END PRIVATE KEY-----");
  EXPECT_EQ(RSADataVerifier::formatPublicKey(std::string(80, 'B')),
            "-----BEGIN PUBLIC KEY-----\n" + std::string(76, 'B') + "\nBBBB\n-----END PUBLIC KEY-----\n");
}

TEST(OrderSigning, TheEscapedSignatureGrowsByTwoForEachPlusSlashAndEquals) {
  const RSADataSigner signer(testKey(1024)["privateKey"]);
  for (const std::string text : {"a", "partner=\"1\"", "快递 Velko支付", ""}) {
    const std::optional<std::string> escaped = signer.signString(text);
    ASSERT_TRUE(escaped) << text;
    const std::string base64 = QUrl::fromPercentEncoding(QByteArray::fromStdString(*escaped)).toStdString();
    EXPECT_EQ(base64.size(), 172u);
    const auto special = std::count_if(base64.begin(), base64.end(), [](char c) { return c == '+' || c == '/' || c == '='; });
    EXPECT_EQ(escaped->size(), 172u + 2 * special);
  }
}

TEST(OrderSigning, KeysThatCannotSignGiveNoSignatureAndLeaveNoFile) {
  const std::string key = testKey(1024)["privateKey"];
  const std::vector<std::pair<const char*, std::string>> keys = {
      {"empty", ""},
      {"not Base64", "this is not a key"},
      {"cut short", key.substr(0, 400)},
      {"a public key", testKey(1024)["publicKey"]},
  };
  for (const auto& [name, bad] : keys) {
    SCOPED_TRACE(name);
    EXPECT_EQ(makeRsaOrderSigner(bad)->signString("partner=\"1\""), std::nullopt);
    EXPECT_EQ(ERR_peek_error(), 0u);  // nothing left for an unrelated caller to misread
  }
  ASSERT_TRUE(makeRsaOrderSigner(key)->signString("partner=\"1\""));
  EXPECT_TRUE(RSADataVerifier(testKey(1024)["publicKey"]).verifyString("x", "") == false);
  EXPECT_FALSE(RSADataVerifier("not a key").verifyString("x", "AAAA"));
  EXPECT_FALSE(RSADataVerifier(testKey(1024)["publicKey"]).verifyString("x", "***"));
  // The key lives in memory only: nothing is written to the documents folder.
  const QDir documents(platform::documentsFolder());
  EXPECT_TRUE(documents.entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("AlixPay")).isEmpty());
}

TEST(OrderSigning, PercentEscapingAndTheMd5Signer) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a+b/c=", "a%2Bb%2Fc%3D"},
      {"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
      {"-._~09azAZ", "-._~09azAZ"},
      {"支 \"", "%E6%94%AF%20%22"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(RSADataSigner::urlEncodedString(text), escaped) << text;

  EXPECT_EQ(MD5DataSigner().algorithmName(), "MD5");
  EXPECT_EQ(MD5DataSigner().signString("anything"), std::string());
  EXPECT_EQ(RSADataSigner("").algorithmName(), "RSA");
  EXPECT_EQ(RSADataVerifier("").algorithmName(), "RSA");
}

}  // namespace
