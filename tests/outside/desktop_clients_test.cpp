/*
 * Checks the desktop clients. Sharing and sign-in fail with kSharingNotAvailable. Alipay payments
 * fail at once, yet payment return URLs are still parsed. The Weibo client handles no URL. The
 * push client logs in on a scheduler tick after start and keeps its registration id across client
 * instances. Null callbacks are passed in several places to show that the calls accept them.
 */
#include "outside/AlipayClient.h"
#include "outside/PushClient.h"
#include "outside/SharingClient.h"
#include "outside/WeiboClient.h"
#include "platform/NotificationCenter.h"
#include "platform/Scheduler.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <QObject>

using namespace outside;

TEST(DesktopSharingClient, SignInAndSharingAnswerNotAvailable) {
  auto sharing = makeDesktopSharingClient();
  int imported = 0;
  // Even with an empty app key the import callback runs once for each listed platform, so two
  // platforms give imported == 2.
  sharing->registerApp("", {SharePlatform::WeChat, SharePlatform::QQ},
                       [&](SharePlatform, PlatformConnector&) { ++imported; }, nullptr);
  EXPECT_EQ(imported, 2);

  for (SharePlatform platform : {SharePlatform::WeChat, SharePlatform::QQ}) {
    std::optional<ResponseState> state;
    std::optional<Error> error;
    // The callback runs before getUserInfo returns, which is why state and error can be checked
    // right after the call.
    sharing->getUserInfo(platform, [&](ResponseState s, const SocialUser& user, const std::optional<Error>& e) {
      state = s;
      error = e;
      EXPECT_TRUE(user.uid.empty());
    });
    EXPECT_EQ(state, ResponseState::Fail);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, kSharingNotAvailable);
  }

  std::optional<ResponseState> shared;
  sharing->share(SharePlatform::SinaWeibo, ShareParams{}, [&](ResponseState s, const auto&) { shared = s; });
  EXPECT_EQ(shared, ResponseState::Fail);

  sharing->getUserInfo(SharePlatform::WeChat, nullptr);  // no callback: nothing to tell, no crash
  sharing->share(SharePlatform::QQ, ShareParams{}, nullptr);
}

TEST(DesktopAlipayClient, PaymentFailsAtOnceAndReturnUrlsAreRead) {
  auto alipay = makeDesktopAlipayClient();
  Json result;
  // The answer is synchronous: result is filled before payOrder returns, with the failed status
  // and a non-empty memo.
  alipay->payOrder("partner=\"1\"&sign=\"x\"", "vlk", [&](const Json& r) { result = r; });
  EXPECT_EQ(json::stringValue(result, "resultStatus"), AlipayResultStatus::kFailed);
  EXPECT_FALSE(json::stringValue(result, "memo").empty());
  alipay->payOrder("", "", nullptr);

  // Only the Alipay application knows its payment pages: none is taken over.
  EXPECT_EQ(alipay->orderFromPayPageUrl(QUrl("https://shop.example/pay?order=1")), "");
  Json pageResult;
  alipay->payPageOrder("order=1", "alisdkdemo", [&](const Json& r) { pageResult = r; });
  EXPECT_EQ(json::stringValue(pageResult, "resultCode"), AlipayResultStatus::kFailed);
  // The default true in value() makes this check fail if the key is missing, so the client must
  // write isProcessUrlPay as false explicitly.
  EXPECT_EQ(pageResult.value("isProcessUrlPay", true), false);
  alipay->payPageOrder("order=1", "alisdkdemo", nullptr);

  const struct {
    const char* url;
    const char* expectedStatus;  // nullptr: no callback
    const char* expectedResult;
  } cases[] = {
      {"vlk://safepay/?resultStatus=9000&result=success%3D%22true%22", "9000", "success=\"true\""},
      {"vlk://safepay/?resultStatus=6001", "6001", ""},
      {"vlk://safepay/", nullptr, nullptr},
      {"vlk://elsewhere/?resultStatus=9000", nullptr, nullptr},
  };
  // Only a safepay-host URL with a resultStatus query calls back. The result value arrives
  // percent-decoded, so success%3D%22true%22 becomes success="true", and a missing result reads as
  // an empty string. A URL with no query or another host gets no callback at all.
  for (const auto& c : cases) {
    std::optional<Json> got;
    alipay->processOrderWithPaymentResult(QUrl(QString::fromLatin1(c.url)), [&](const Json& r) { got = r; });
    ASSERT_EQ(got.has_value(), c.expectedStatus != nullptr) << c.url;
    if (!got) continue;
    EXPECT_EQ(json::stringValue(*got, "resultStatus"), c.expectedStatus) << c.url;
    EXPECT_EQ(json::stringValue(*got, "result"), c.expectedResult) << c.url;
  }
}

TEST(DesktopWeiboClient, AnswersNoForEveryUrl) {
  auto weibo = makeDesktopWeiboClient();
  WeiboDelegate receiver;
  // The answer is false whether or not a delegate is given, and even for an empty URL.
  EXPECT_FALSE(weibo->handleOpenURL(QUrl("wb1000000002://response"), &receiver));
  EXPECT_FALSE(weibo->handleOpenURL(QUrl(), nullptr));
}

TEST(DesktopPushClient, LogsInAfterStartWithOneLastingRegistrationId) {
  // Clears the test home so no id from an earlier run is found, and this client must make a new
  // one.
  testsupport::resetHome();
  platform::ManualScheduler clock;
  // While useClock lives, scheduled work waits for clock.advance. This is why the observer added
  // after start still hears the login, which is posted only at advance(0).
  platform::ScopedScheduler useClock(clock);
  QObject owner;
  std::vector<std::string> heard;

  auto push = makeDesktopPushClient();
  push->start(Json::object(), "push-key", "App Store", true);
  // Observed only after start, as the application's second observer is.
  platform::NotificationCenter::defaultCenter().addObserver(&owner, kPushNetworkDidLoginNotification,
                                                            [&](const auto&) { heard.push_back(push->registrationID()); });
  // No id exists until the scheduled login has run.
  EXPECT_EQ(push->registrationID(), "");
  clock.advance(platform::Millis{0});
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FALSE(heard[0].empty());

  auto relaunched = makeDesktopPushClient();
  // A second client started in the same home reads the id the first one made, instead of
  // generating another.
  relaunched->start(Json::object(), "push-key", "App Store", true);
  clock.advance(platform::Millis{0});
  EXPECT_EQ(relaunched->registrationID(), heard[0]) << "the id is made once and kept";
}

// Two ways of never logging in. An empty push key keeps one client offline, and a client destroyed
// before the clock advances leaves no pending login behind, so the observer is never called.
TEST(DesktopPushClient, StaysOfflineWithoutAKeyAndOutlivesNothing) {
  platform::ManualScheduler clock;
  platform::ScopedScheduler useClock(clock);
  QObject owner;
  int heard = 0;
  platform::NotificationCenter::defaultCenter().addObserver(&owner, kPushNetworkDidLoginNotification,
                                                            [&](const auto&) { ++heard; });
  auto offline = makeDesktopPushClient();
  offline->start(Json::object(), "", "App Store", true);
  {
    auto shortLived = makeDesktopPushClient();
    shortLived->start(Json::object(), "push-key", "App Store", true);
  }
  clock.advance(platform::Millis{0});
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(offline->registrationID(), "");
}
