// What later launches hand the running application through its channel:
// addresses that arrive while a token exchange waits are handled after it,
// one at a time; an address of more than one line reaches nobody.
#include "app/AppDelegate.h"
#include "app/BlockingFetch.h"
#include "app/SingleInstance.h"
#include "BlockingReply.h"
#include "ChannelCall.h"
#include "WaitingTransport.h"
#include "outside/FakeClients.h"
#include "platform/Config.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

class LaterLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    platform::Config::setCurrent(platform::Config::fromJsonText(R"({"serviceBase":"http://127.0.0.1:9",
      "envelopeKey":"5E3A9C1F","signingConstant":"qWkTzRbXmPfLsHdNvGcJyEaU",
      "wechat":{"payAppId":"wxpay1","loginAppId":"wxlogin1","loginSecret":"fedcba9876543210fedcba9876543210",
                "tokenUrl":"http://token.invalid/sns/oauth2/access_token"}})"));
    for (const char* name : {"success", "alicallback", "wxauthcallback"})
      platform::NotificationCenter::defaultCenter().addObserver(
          &observer, name, [this](const platform::Notification& n) { posted.push_back(n.name); });
    fakes.wechat.registerApp("wxpay1");
    http.reply = testsupport::blockingReply(R"({"openid":"oid-1"})");
    ASSERT_TRUE(channel.listen([this](const QString& message) { delegate.openFromLaterLaunch(message); }));
  }
  void TearDown() override {
    platform::NotificationCenter::defaultCenter().removeObserver(&observer);
    QCoreApplication::processEvents();
  }
  // A sign-in answer waiting in the WeChat client for its return address.
  void awaitSignIn() {
    outside::WeChatResponse r;
    r.kind = outside::WeChatResponse::Kind::Auth;
    r.code = "code-1";
    r.state = fakes.wechat.makeAuthState();
    fakes.wechat.queueResponse(r);
  }

  outside::ScopedFakeClients fakes;
  testsupport::WaitingTransport http;
  platform::ScopedHttpTransport httpScope{http};
  QObject observer;
  std::vector<std::string> posted;
  AppDelegate delegate;
  SingleInstance channel;
};

// The crash this holds: the exchange waited inside the channel's reader, and
// the caller hanging up meanwhile freed what the reader still used.
TEST_F(LaterLaunch, AnAddressArrivingDuringATokenExchangeIsHandledAfterIt) {
  awaitSignIn();
  std::size_t alipayCallsDuringWait = 99;
  http.duringWait = [&] {
    // Taken by the channel while the exchange still waits.
    EXPECT_TRUE(testsupport::callChannelUntilTaken(channel.name(), "vlk://safepay/?resultStatus=9000"));
    alipayCallsDuringWait = fakes.alipay.urlCalls.size();
  };
  EXPECT_TRUE(SingleInstance().sendToRunning("wxlogin1://oauth?code=c&state=s"));

  ASSERT_TRUE(testsupport::waitUntil([&] { return !fakes.alipay.urlCalls.empty(); }, 5000));
  EXPECT_EQ(alipayCallsDuringWait, 0u) << "handled inside the token exchange's wait";
  EXPECT_EQ(http.blockingUrls.size(), 1u);
  EXPECT_EQ(http.deepest, 1);
  EXPECT_EQ(posted, std::vector<std::string>{"wxauthcallback"});
  EXPECT_EQ(fakes.alipay.urlCalls[0].url.toString(), "vlk://safepay/?resultStatus=9000");
}

TEST_F(LaterLaunch, ABlockingFetchIsNeverStartedInsideAnother) {
  std::optional<Json> inner = Json::object();
  http.duringWait = [&] { inner = fetchJsonObjectBlocking(platform::HttpMethod::Post, "http://store.invalid/lookup"); };
  awaitSignIn();
  delegate.openFromLaterLaunch("wxlogin1://oauth?code=c&state=s");
  EXPECT_FALSE(inner.has_value());
  EXPECT_EQ(http.blockingUrls.size(), 1u);
  EXPECT_EQ(posted, std::vector<std::string>{"wxauthcallback"});
}

TEST_F(LaterLaunch, AnAddressHoldingALineBreakReachesNoClient) {
  const QString forged = "wxpay1://pay/?returnKey=&ret=0";
  for (const QString& text : {"vlk://safepay/?resultStatus=4000\n" + forged, "vlk://harmless\r\n" + forged,
                              "vlk://harmless\r" + forged, forged + "\n"}) {
    SCOPED_TRACE(text.toStdString());
    delegate.openFromLaterLaunch(text);
  }
  // Addresses are handled in the order they came: once a plain one that
  // follows has reached its client, anything the others set going would have.
  delegate.openFromLaterLaunch("vlk://safepay/?resultStatus=9000");
  ASSERT_TRUE(testsupport::waitUntil([&] { return !fakes.alipay.urlCalls.empty(); }, 5000));
  EXPECT_TRUE(fakes.wechat.openedUrls.empty());
  ASSERT_EQ(fakes.alipay.urlCalls.size(), 1u);
  EXPECT_EQ(fakes.alipay.urlCalls[0].url.toString(), "vlk://safepay/?resultStatus=9000");
  EXPECT_TRUE(posted.empty());
}

}  // namespace
