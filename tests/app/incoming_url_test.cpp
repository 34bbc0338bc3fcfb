// Incoming addresses: which client each return address reaches, the Alipay
// results through both handlers, the WeChat payment and sign-in answers, and
// the notifications they post, in their order; an unpaid return counts the
// paying screen's payment unpaid.
#include "app/AppDelegate.h"
#include "BlockingReply.h"
#include "money/PendingPayment.h"
#include "outside/FakeClients.h"
#include "platform/Config.h"
#include "platform/HttpTransport.h"
#include "support/LogCapture.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

using money::PendingPayment;
using outside::WeChatResponse;

// One notification as the observer saw it, kept in the order the notifications were posted.
struct Posted {
  std::string name;
  Json object;
  Json userInfo;
};

class IncomingURL : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    // The Weibo key, wxpay1 and wxlogin1 set here are what the return addresses below are matched
    // against; the login secret and tokenUrl reappear in the expected token exchange request.
    platform::Config::setCurrent(platform::Config::fromJsonText(R"({"serviceBase":"http://127.0.0.1:9",
      "envelopeKey":"5E3A9C1F","signingConstant":"qWkTzRbXmPfLsHdNvGcJyEaU",
      "weibo":{"appKey":"1000000002"},
      "wechat":{"payAppId":"wxpay1","paySecret":"0123456789abcdef0123456789abcdef","loginAppId":"wxlogin1",
                "loginSecret":"fedcba9876543210fedcba9876543210","tokenUrl":"http://token.invalid/sns/oauth2/access_token"}})"));
    // Each post also records the WeChat app id current at that moment, so the sign-in test can
    // tell whether the payment id was restored before the post.
    for (const char* name : {"success", "alicallback", "wxauthcallback"})
      platform::NotificationCenter::defaultCenter().addObserver(&observer, name, [this](const platform::Notification& n) {
        posted.push_back({n.name, n.object, n.userInfo});
        appIdAtPost = fakes.wechat.currentAppId();
      });
    fakes.wechat.registerApp("wxpay1");  // as start-up leaves it
  }
  void TearDown() override {
    // Clearing the shared pending payment keeps one test's payment from reaching the next.
    PendingPayment::shared().clear();
    QCoreApplication::processEvents();
  }
  // A payment screen hands its payment out and waits for the return.
  void payOutside(PendingPayment::Method method) {
    // begin ties the payment to payingScreen, and start records its purpose, method and order
    // number, so returns can be checked against that screen.
    PendingPayment::shared().start(PendingPayment::shared().begin(&payingScreen), PendingPayment::Purpose::ShipmentOrder,
                                   method, "VL0042");
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& p : posted) out.push_back(p.name);
    return out;
  }
  static platform::HttpReply tokenReply(const std::string& body, bool ok = true) {
    return testsupport::blockingReply(body, ok);
  }
  // A sign-in answer delivered as the WeChat client does for a return address.
  void signInAnswer(const std::string& code, const std::string& state) {
    WeChatResponse r;
    r.kind = WeChatResponse::Kind::Auth;
    r.code = code;
    r.state = state;
    r.lang = "zh_CN";
    r.country = "CN";
    fakes.wechat.queueResponse(r);
    delegate.openURL(QUrl("wxlogin1://oauth?code=ignored&state=ignored"));
  }

  outside::ScopedFakeClients fakes;
  platform::FakeHttpTransport http;
  // Declared after http, so it is built from it, and it is undone before http is destroyed.
  platform::ScopedHttpTransport httpScope{http};
  QObject observer, payingScreen;
  std::vector<Posted> posted;
  std::string appIdAtPost;
  AppDelegate delegate;
};

TEST_F(IncomingURL, EachReturnAddressReachesItsClientInTheFixedOrder) {
  enum Target { None, Weibo, WeChat, Alipay };
  const struct {
    const char* url;
    Target target;
  } cases[] = {
      {"wb1000000002://response?x=1", Weibo},
      {"wb1000000002://safepay/?resultStatus=9000", Weibo},  // the Weibo test comes first
      {"wxlogin1://oauth?code=c&state=s", WeChat},
      {"wxpay1://pay/?ret=0", WeChat},
      {"vlk://safepay/?resultStatus=9000", Alipay},
      {"other://safepay/?resultStatus=9000", Alipay},  // Alipay is known by its host alone
      {"wxlogin1://oauth/?code=c", None},              // not "://oauth?"
      {"wxpay1://oauth?code=c", None},                 // the payment id does not sign in
      {"wb1000000003://response", None},               // another application's key
      {"vlk://elsewhere/?resultStatus=9000", None},
      {"https://example.com/safepay", None},
      {"", None},
  };
  // The client's own answer is handed back; an address nobody takes is answered true.
  fakes.weibo.handleOpenURLResult = false;
  fakes.wechat.handleOpenURLResult = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    fakes.weibo.urlCalls.clear();
    fakes.wechat.openedUrls.clear();
    fakes.alipay.urlCalls.clear();
    EXPECT_EQ(delegate.openURL(QUrl(QString::fromLatin1(c.url))), c.target == None || c.target == Alipay);
    EXPECT_EQ(fakes.weibo.urlCalls.size(), c.target == Weibo ? 1u : 0u);
    EXPECT_EQ(fakes.wechat.openedUrls.size(), c.target == WeChat ? 1u : 0u);
    EXPECT_EQ(fakes.alipay.urlCalls.size(), c.target == Alipay ? 1u : 0u);
    // Weibo is also given the delegate as the receiver of its answers.
    if (c.target == Weibo) {
      EXPECT_EQ(fakes.weibo.urlCalls[0].receiver, &delegate);
    }
  }
  // Routing alone posts nothing; notifications come only from delivered results.
  EXPECT_TRUE(posted.empty());
}

// The older handler counts resultStatus 9000 as paid; the options handler also needs
// success="true" in result, so a truncated value, or result ending at success=, is unpaid there. A
// missing, null or non-dictionary status is unpaid for both.
TEST_F(IncomingURL, AlipayCountsAsPaidOnlyWhenBothHandlersSaySo) {
  const std::string paidText = R"(partner="2088"&success="true"&sign_type="RSA"&sign="c2ln")";
  const struct {
    const char* name;
    Json result;
    bool paidOlder;    // paymentResultHandler
    bool paidOptions;  // paymentResultHandlerOptions
  } cases[] = {
      {"paid", outside::FakeAlipayClient::result("9000", paidText), true, true},
      {"9000 without success", outside::FakeAlipayClient::result("9000", R"(partner="2088")"), true, false},
      {"9000 with success false", outside::FakeAlipayClient::result("9000", R"(success="false")"), true, false},
      {"result too short", outside::FakeAlipayClient::result("9000", R"(success="tru)"), true, false},
      {"result ends at success=", outside::FakeAlipayClient::result("9000", "success="), true, false},
      {"cancelled", outside::FakeAlipayClient::result("6001", paidText), false, false},
      {"failed", outside::FakeAlipayClient::result("4000", paidText), false, false},
      {"no resultStatus", Json{{"result", paidText}}, false, false},
      {"null resultStatus", Json{{"resultStatus", nullptr}, {"result", paidText}}, false, false},
      {"not a dictionary", Json::array({"9000", paidText}), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool older : {true, false}) {
      posted.clear();
      payOutside(PendingPayment::Method::Alipay);
      const QUrl url("vlk://safepay/?resultStatus=9000");
      // The three-argument openURL goes to the older handler, the one-argument one to the options
      // handler; both answer true.
      EXPECT_TRUE(older ? delegate.openURL(url, "com.alipay.iphoneclient", nullptr) : delegate.openURL(url));
      // Hands the case's result to the callback of the address just opened.
      ASSERT_TRUE(fakes.alipay.completeLatestUrl(c.result));
      const bool paid = older ? c.paidOlder : c.paidOptions;
      // The payment stays pending either way; only returnedUnpaid differs with the outcome.
      EXPECT_TRUE(PendingPayment::shared().isPending(&payingScreen, PendingPayment::Purpose::ShipmentOrder));
      EXPECT_EQ(PendingPayment::shared().current()->returnedUnpaid, !paid) << "only an unpaid return counts it unpaid";
      if (!paid) {
        EXPECT_TRUE(posted.empty());
        continue;
      }
      // Alipay posts success first, then alicallback carrying the whole result as its object.
      EXPECT_EQ(names(), (std::vector<std::string>{"success", "alicallback"}));
      EXPECT_TRUE(posted[0].object.is_null());
      EXPECT_EQ(posted[1].object, c.result);
      EXPECT_TRUE(posted[1].userInfo.is_null());
    }
  }
}

TEST_F(IncomingURL, WeChatPaymentPostsOnlyWhenPaid) {
  const struct {
    int errCode;
    bool paid;
  } cases[] = {{0, true}, {-2, false}, {-1, false}, {-4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errCode);
    posted.clear();
    WeChatResponse r;
    r.kind = WeChatResponse::Kind::Pay;
    r.errCode = c.errCode;
    fakes.wechat.queueResponse(r);
    payOutside(PendingPayment::Method::WeChatPay);
    EXPECT_TRUE(delegate.openURL(QUrl("wxpay1://pay/?ret=0")));
    ASSERT_TRUE(PendingPayment::shared().current());
    EXPECT_EQ(PendingPayment::shared().current()->returnedUnpaid, !c.paid) << "only an unpaid return counts it unpaid";
    if (c.paid) {
      // WeChat posts its two notifications in the reverse of Alipay's order, both without an
      // object.
      EXPECT_EQ(names(), (std::vector<std::string>{"alicallback", "success"}));
      EXPECT_TRUE(posted[0].object.is_null());
      EXPECT_TRUE(posted[1].object.is_null());
    } else {
      EXPECT_TRUE(posted.empty());
    }
  }
  // Answers of other kinds go through onResp without starting a payment check or any request.
  WeChatResponse share;  // the answer to a share is not a payment
  share.kind = WeChatResponse::Kind::SendMessage;
  delegate.onResp(share);
  EXPECT_TRUE(http.requests.empty());
}

// The token exchange must escape the code: space, plus, slash, equals, ampersand and percent
// become %20, %2B, %2F, %3D, %26 and %25 in the address.
TEST_F(IncomingURL, SignInExchangesTheEscapedCodeAndPostsTheOpenId) {
  http.blockingReply = tokenReply(R"({"access_token":"AT","expires_in":7200,"openid":"oid-1","scope":"snsapi_userinfo"})");
  const std::size_t sharingBefore = fakes.sharing.registrations.size();
  // Switching to the login id stands for the binding screen before it asks WeChat for
  // authorisation.
  fakes.wechat.registerApp("wxlogin1");  // the binding screen, before its request
  signInAnswer("a b+c/d=&e%", fakes.wechat.makeAuthState());

  ASSERT_EQ(http.requests.size(), 1u);
  EXPECT_EQ(http.requests[0].method, platform::HttpMethod::Get) << "the values travel in the address";
  EXPECT_EQ(http.requests[0].url,
            "http://token.invalid/sns/oauth2/access_token?appid=wxlogin1&secret=fedcba9876543210fedcba9876543210"
            "&code=a%20b%2Bc%2Fd%3D%26e%25&grant_type=authorization_code");
  ASSERT_EQ(names(), std::vector<std::string>{"wxauthcallback"});
  EXPECT_TRUE(posted[0].object.is_null());
  // The openid travels under the key code, the name the binding screen reads.
  EXPECT_EQ(posted[0].userInfo, (Json{{"code", "oid-1"}}));
  // The payment id and the sharing set-up are back before the binding screen hears it.
  EXPECT_EQ(appIdAtPost, "wxpay1");
  EXPECT_EQ(fakes.sharing.registrations.size(), sharingBefore + 1);
}

// Each case changes one thing against a valid answer; none may post, and the exchange is asked
// only once the state matches a pending request.
TEST_F(IncomingURL, SignInAnswersThatAreNotOursOrCarryNoOpenIdPostNothing) {
  const struct {
    const char* name;
    bool pending;        // an authorisation request is waiting
    bool sameState;      // the answer carries its state
    platform::HttpReply reply;
    bool exchanges;      // the token exchange is asked
  } cases[] = {
      {"another state", true, false, tokenReply(R"({"openid":"oid-1"})"), false},
      {"no request waiting", false, false, tokenReply(R"({"openid":"oid-1"})"), false},
      {"empty openid", true, true, tokenReply(R"({"openid":""})"), true},
      {"null openid", true, true, tokenReply(R"({"openid":null})"), true},
      {"error reply", true, true, tokenReply(R"({"errcode":40029,"errmsg":"invalid code"})"), true},
      {"not JSON", true, true, tokenReply("<html>"), true},
      {"dead network", true, true, tokenReply("", false), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh client holds no pending request; the fixture's fake is put back at the end of each
    // case so other code sees it again.
    outside::FakeWeChatClient wechat;  // a fresh client: nothing pending
    outside::Clients::setWechat(&wechat);
    wechat.registerApp("wxlogin1");
    http.requests.clear();
    http.blockingReply = c.reply;
    // With nothing pending the state stays empty, and the answer then carries forged, so it
    // matches nothing.
    const std::string state = c.pending ? wechat.makeAuthState() : "";
    WeChatResponse r;
    r.kind = WeChatResponse::Kind::Auth;
    r.code = "code-1";
    r.state = c.sameState ? state : "forged";
    wechat.queueResponse(r);
    delegate.openURL(QUrl("wxlogin1://oauth?code=code-1"));
    EXPECT_EQ(http.requests.size(), c.exchanges ? 1u : 0u);
    EXPECT_TRUE(posted.empty());
    const bool ours = c.pending && c.sameState;
    // Only an answer to our own request restores the payment id, even when the exchange fails;
    // another answer leaves the login id in place.
    EXPECT_EQ(wechat.currentAppId(), ours ? "wxpay1" : "wxlogin1")
        << "our authorisation has ended, whatever its outcome; another's answer ends nothing";
    outside::Clients::setWechat(&fakes.wechat);
  }
}

// The state is used up by the first answer, so reopening the same address makes no second exchange
// and posts nothing more.
TEST_F(IncomingURL, ASignInAnswerCountsOnce) {
  http.blockingReply = tokenReply(R"({"openid":"oid-1"})");
  const std::string state = fakes.wechat.makeAuthState();
  signInAnswer("code-1", state);
  signInAnswer("code-1", state);  // the same return address opened again
  EXPECT_EQ(http.requests.size(), 1u);
  EXPECT_EQ(names(), std::vector<std::string>{"wxauthcallback"});
}

TEST_F(IncomingURL, SignInNeverLogsTheCodeTheOpenIdOrTheSecret) {
  testsupport::LogCapture log;
  http.blockingReply = tokenReply(R"({"access_token":"AT-9","refresh_token":"RT-9","openid":"oid-secret","unionid":"uid-9"})");
  signInAnswer("code-secret", fakes.wechat.makeAuthState());
  ASSERT_EQ(names(), std::vector<std::string>{"wxauthcallback"});
  // Only a masked line with the language and country may be logged; the code, openid, secret,
  // tokens and unionid must not appear.
  ASSERT_TRUE(log.contains("***---zh_CN---CN")) << log.text().toStdString();
  for (const char* secret : {"code-secret", "oid-secret", "fedcba9876543210fedcba9876543210", "AT-9", "RT-9", "uid-9"})
    EXPECT_FALSE(log.contains(secret)) << secret << " in\n" << log.text().toStdString();
}

// handleOpenURL hands any address to WeChat, even an Alipay one, returns WeChat's answer and never
// reaches Alipay.
TEST_F(IncomingURL, TheOldestEntryHandsTheAddressToWeChatOnly) {
  fakes.wechat.handleOpenURLResult = false;
  EXPECT_FALSE(delegate.handleOpenURL(QUrl("vlk://safepay/?resultStatus=9000")));
  EXPECT_EQ(fakes.wechat.openedUrls.size(), 1u);
  EXPECT_TRUE(fakes.alipay.urlCalls.empty());
  EXPECT_TRUE(posted.empty());
}

}  // namespace
