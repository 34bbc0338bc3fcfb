// NetWork against the local development service over real HTTP: the envelope
// arrives intact, and every way a reply can go wrong ends in the right
// callback and the right alert.
#include "platform/AlertPresenter.h"
#include "platform/HttpTransport.h"
#include "service/NetWork.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/DevService.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>


using devservice::Misbehaviour;
using devservice::Reply;

namespace {

// The service runs with no world, so every operation is answered from its script. The client
// config is derived from the service, and alerts are recorded instead of shown.
class EnvelopeOverHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    service.start();
    platform::Config::setCurrent(service.clientConfig(devservice::developmentConfig()));
    NetWork::resetForTesting();
  }
  void TearDown() override {
    service.stop();
    NetWork::resetForTesting();
  }

  // alertsAtFailure is the number of alerts shown between sending and the failure callback. It
  // separates a failure that alerted first from one that alerted after calling back.
  struct Result {
    bool done = false;
    int finished = 0, failed = 0;
    Json arg;
    std::size_t alertsAtFailure = 0;
  };

  // Sends one operation and waits for its outcome (or the alert that ends it).
  Result send(Json op) {
    Result r;
    const std::size_t before = alerts.shown.size();
    NetWork::getNetWork().startRequestWithParam(
        op,
        [&](const Json& d) {
          r.done = true, ++r.finished, r.arg = d;
        },
        [&](const Json& d) {
          r.done = true, ++r.failed, r.arg = d;
          r.alertsAtFailure = alerts.shown.size() - before;
        });
    waitUntil([&] { return r.done || alerts.shown.size() > before; });
    return r;
  }
  static void waitUntil(const std::function<bool()>& pred, int ms = 10000) { testsupport::waitUntil(pred, ms); }
  std::vector<std::string> alertTexts() const { return alerts.messages(); }

  devservice::DevService service;
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter alertScope{alerts};
};

TEST_F(EnvelopeOverHttp, OperationArrivesInOrderWithChineseAsUtf8) {
  service.script("1028", Reply::success(Json::parse(R"({"orderId":"A1","list":[{"IsRead":0}]})")));
  Json op;
  op["businessType"] = "1028";
  op["memberId"] = "7";
  op["remark"] = "轻拿轻放 + / = & ?";
  op["weight"] = "2";
  const Result r = send(op);
  ASSERT_EQ(service.received().size(), 1u);
  // Comparing against dump(op) checks that the received text matches the operation, key order and
  // characters included. The search shows the Chinese arrived as raw UTF-8 rather than escaped.
  EXPECT_EQ(service.received()[0].text, json::dump(op));
  EXPECT_NE(service.received()[0].text.find("轻拿轻放"), std::string::npos);
  EXPECT_EQ(r.finished, 1);
  EXPECT_EQ(r.arg["orderId"], "A1");
  EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(EnvelopeOverHttp, WrongSignatureIsRefusedAndTheMemberIsTold) {
  platform::Config wrong = platform::Config::current();
  // With a different signing constant, the service refuses the envelope before recording it as an
  // operation. The member sees one failure and one alert.
  wrong.setSigningConstant("SomeOtherConstantEntirely");
  platform::Config::setCurrent(wrong);
  const Result r = send(Json{{"businessType", "1002"}});
  EXPECT_EQ(service.refusals().size(), 1u);
  EXPECT_TRUE(service.operations().empty());
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(EnvelopeOverHttp, ScriptedResultsReachTheRightCallback) {
  struct Case {
    const char* name;
    Reply reply;
    int finished, failed;
    std::vector<std::string> alerts;
  };
  // Result given as the text "1" still counts as success. Result 2 reaches neither callback. A
  // null or empty message fails without any alert. Data the client cannot decipher still reaches
  // the success callback as it was sent.
  const std::vector<Case> cases = {
      {"text result", Reply::success(Json{{"a", 1}}).withResult(Json("1")), 1, 0, {}},
      {"result 2", Reply::success().withResult(Json(2)).withMsg(Json("x")), 0, 0, {}},
      {"message null", Reply::failure("").withMsg(Json(nullptr)), 0, 1, {}},
      {"service message", Reply::failure("手机号未注册"), 0, 1, {"手机号未注册"}},
      {"no data", Reply::success(), 1, 0, {}},
      {"undecipherable data", Reply::success().withRawData(Json("AAAA")), 1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    alerts.shown.clear();
    service.script("1003", c.reply);
    bool settled = false;
    Result r;
    NetWork::getNetWork().startRequestWithParam(
        Json{{"businessType", "1003"}}, [&](const Json& d) { ++r.finished, r.arg = d, settled = true; },
        [&](const Json& d) { ++r.failed, r.arg = d, settled = true; });
    // "Result 2" settles with nothing at all: wait for the service to have answered.
    const std::size_t expected = service.operations("1003").size() + 1;
    waitUntil([&] { return settled || (c.finished + c.failed == 0 && service.operations("1003").size() >= expected); });
    // Cases that settle get the full ten seconds. Result 2 gets only a 300 ms grace, to see that
    // no late callback arrives.
    waitUntil([&] { return settled; }, c.finished + c.failed ? 10000 : 300);
    EXPECT_EQ(r.finished, c.finished);
    EXPECT_EQ(r.failed, c.failed);
    EXPECT_EQ(alertTexts(), c.alerts);
    if (std::string(c.name) == "undecipherable data") EXPECT_EQ(r.arg, "AAAA");
  }
}

TEST_F(EnvelopeOverHttp, MisbehavingServiceEndsInTheSpecifiedOutcome) {
  const std::string network = "网络不给力,请稍后重试";
  struct Case {
    Misbehaviour m;
    int finished, failed;
    bool failureGetsEmptyDictionary;
    std::vector<std::string> alerts;
  };
  // A raw line break in the body makes the message lose it. An escaped one survives into the
  // alert. Empty and single-space bodies fail with an empty object and no alert. The other
  // breakages show the network message.
  const std::vector<Case> cases = {
      {Misbehaviour::EmptyBody, 0, 1, true, {}},
      {Misbehaviour::EmptyUnacceptedBody, 0, 1, false, {network}},
      {Misbehaviour::SingleSpace, 0, 1, true, {}},
      {Misbehaviour::RawLineBreaks, 0, 1, false, {"第一行第二行"}},
      {Misbehaviour::NotJson, 0, 1, false, {network}},
      {Misbehaviour::HtmlContentType, 0, 1, false, {"第一行\n第二行"}},  // an escaped line break stays
      {Misbehaviour::PlainContentType, 0, 1, false, {"第一行\n第二行"}},
      {Misbehaviour::UnacceptedContentType, 0, 1, false, {network}},
      {Misbehaviour::ServerError, 0, 1, false, {network}},
  };
  service.script("1004", Reply::failure("第一行\n第二行"));
  for (const auto& c : cases) {
    SCOPED_TRACE(devservice::toString(c.m));
    alerts.shown.clear();
    service.misbehave("1004", c.m);
    const Result r = send(Json{{"businessType", "1004"}});
    EXPECT_EQ(r.finished, c.finished);
    EXPECT_EQ(r.failed, c.failed);
    if (c.failureGetsEmptyDictionary) EXPECT_EQ(r.arg, Json::object());
    EXPECT_EQ(alertTexts(), c.alerts);
    // A transport failure calls back before it alerts; a service failure alerts first.
    if (!c.alerts.empty()) EXPECT_EQ(r.alertsAtFailure, c.alerts[0] == network ? 0u : 1u);
  }
}

TEST_F(EnvelopeOverHttp, DeadNetworkAndSilentServiceBothSayNetworkFailure) {
  // The transport gives up after 300 ms while the service holds the request for 3000 ms. The
  // failure callback therefore gets a null argument.
  platform::QtHttpTransport quick(std::chrono::milliseconds(300));
  platform::ScopedHttpTransport scope(quick);
  service.setHoldDuration(std::chrono::milliseconds(3000));
  service.misbehave("1005", Misbehaviour::NoAnswer);
  Result r = send(Json{{"businessType", "1005"}});
  EXPECT_EQ(r.failed, 1);
  EXPECT_TRUE(r.arg.is_null());

  // With nothing listening, the connection itself fails, which must show the network alert.
  service.stop();  // nothing listens any more
  alerts.shown.clear();
  r = send(Json{{"businessType", "1005"}});
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(alertTexts(), std::vector<std::string>{"网络不给力,请稍后重试"});
}

TEST_F(EnvelopeOverHttp, AReplyThatTricklesFailsAtTheTimeOutInAll) {
  // A space every tenth of a second is never silence, yet the reply must end in time.
  platform::QtHttpTransport quick(std::chrono::milliseconds(800));
  platform::ScopedHttpTransport scope(quick);
  service.setHoldDuration(std::chrono::milliseconds(6000));
  service.script("1005", Reply::success(Json{{"a", 1}}));
  service.misbehave("1005", Misbehaviour::Trickle);
  QElapsedTimer clock;
  clock.start();
  const Result r = send(Json{{"businessType", "1005"}});
  EXPECT_LT(clock.elapsed(), 4000);
  EXPECT_EQ(r.failed, 1);
  EXPECT_TRUE(r.arg.is_null());
  EXPECT_EQ(alertTexts(), std::vector<std::string>{"网络不给力,请稍后重试"});
}

TEST_F(EnvelopeOverHttp, AvatarUploadCarriesMemberIdOnlyWhenSignedIn) {
  // A small solid image is enough, because only the form parts and the reply are checked.
  QImage img(16, 16, QImage::Format_RGB32);
  img.fill(Qt::blue);
  Json payload;
  // The first upload is sent before any member is set, so it must carry no userid. The second one,
  // sent after memberId 88 is set, must carry it first.
  NetWork::getNetWork().updataImageToServer(img, [&](const Json& d) { payload = d; }, nullptr);
  waitUntil([&] { return !payload.is_null(); });
  NetWork::getNetWork().setUserInfoDic(Json{{"memberId", "88"}});
  payload = nullptr;
  NetWork::getNetWork().updataImageToServer(img, [&](const Json& d) { payload = d; }, nullptr);
  waitUntil([&] { return !payload.is_null(); });

  const auto ups = service.uploads();
  ASSERT_EQ(ups.size(), 2u);
  EXPECT_FALSE(ups[0].field("userid"));
  EXPECT_EQ(ups[1].field("userid"), "88");
  EXPECT_EQ(ups[1].partOrder, (std::vector<std::string>{"userid", "headimg"}));
  EXPECT_EQ(ups[1].fileName, "headimg.jpeg");
  EXPECT_EQ(ups[1].contentType, "image/jpeg");
  EXPECT_TRUE(payload.contains("imgUrl"));
}

}  // namespace
