/*
 * Puts the service into each Misbehaviour and checks the spoilt answer over HTTP. misbehave sets a
 * behaviour for one operation until it is set back to None, while misbehaveNext spoils only the
 * next request of any operation. NoAnswer and Trickle hold a request until the hold duration ends
 * or stop() runs.
 */
#include "devservice/DevServiceTest.h"

#include <thread>

using devservice::Misbehaviour;
using devservice::Reply;

namespace {

// Drops CR, LF and tab anywhere in the text, including inside JSON strings.
std::string withoutLineBreaks(std::string s) {
  std::erase_if(s, [](char c) { return c == '\r' || c == '\n' || c == '\t'; });
  return s;
}

}  // namespace

TEST_F(DevServiceTest, EachMisbehaviourSpoilsTheAnswerAsNamed) {
  // The Msg holds a newline, so dump writes it escaped. good is that compact text, the body
  // expected when only the content type is spoilt.
  const Json scripted{{"Result", 0}, {"Msg", "第一行\n第二行"}};
  svc.script("1010", Reply::fromJson(scripted));
  const std::string good = json::dump(scripted);

  struct Case {
    Misbehaviour m;
    int status;
    std::string contentType;
    std::string body;
  };
  const std::vector<Case> cases = {
      {Misbehaviour::EmptyBody, 200, "application/json; charset=utf-8", ""},
      {Misbehaviour::EmptyUnacceptedBody, 200, "application/octet-stream", ""},
      {Misbehaviour::SingleSpace, 200, "application/json; charset=utf-8", " "},
      {Misbehaviour::HtmlContentType, 200, "text/html; charset=utf-8", good},
      {Misbehaviour::PlainContentType, 200, "text/plain; charset=utf-8", good},
      {Misbehaviour::UnacceptedContentType, 200, "application/octet-stream", good},
      {Misbehaviour::ServerError, 500, "application/json; charset=utf-8", R"({"Result":0,"Msg":"服务器内部错误"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(devservice::toString(c.m));
    svc.misbehave("1010", c.m);
    auto res = post(Json{{"businessType", "1010"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    EXPECT_EQ(res->get_header_value("Content-Type"), c.contentType);
    EXPECT_EQ(res->body, c.body);
  }
  // Each case made one post, and every one of them is recorded despite the misbehaviour.
  EXPECT_EQ(svc.operations("1010").size(), cases.size());  // misbehaving still records
}

TEST_F(DevServiceTest, RawLineBreaksSitInsideStringsAndVanishWhenStripped) {
  // RawLineBreaks writes CR, LF and tab unescaped inside the string, so a strict parse fails.
  // Stripping them yields valid JSON with the characters gone.
  svc.script("1002", Reply::failure("第一行\r\n第二行\t完"));
  svc.misbehave("1002", Misbehaviour::RawLineBreaks);
  auto res = post(Json{{"businessType", "1002"}});
  ASSERT_TRUE(res);
  EXPECT_NE(res->body.find("第一行\r\n第二行\t完"), std::string::npos) << res->body;
  EXPECT_FALSE(json::parse(res->body));
  EXPECT_EQ(json::dump(*json::parse(withoutLineBreaks(res->body))), R"({"Result":0,"Msg":"第一行第二行完"})");
}

TEST_F(DevServiceTest, NotJsonIsNotJson) {
  svc.misbehaveNext(Misbehaviour::NotJson);
  auto res = post(Json{{"businessType", "1010"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_FALSE(json::parse(res->body));
  EXPECT_FALSE(json::parse(withoutLineBreaks(res->body)));
}

TEST_F(DevServiceTest, MisbehaveNextSpoilsOnlyTheNextRequestOfAnyKind) {
  svc.script("1010", Reply::success());
  svc.misbehaveNext(Misbehaviour::EmptyBody);
  // Even the unscripted 1999 gets the empty body. The 1010 post that follows is answered normally.
  EXPECT_EQ(post(Json{{"businessType", "1999"}})->body, "");
  EXPECT_EQ(post(Json{{"businessType", "1010"}})->body, R"({"Result":1,"Msg":""})");

  svc.misbehave("1010", Misbehaviour::ServerError);
  EXPECT_EQ(post(Json{{"businessType", "1010"}})->status, 500);
  EXPECT_EQ(post(Json{{"businessType", "1018"}})->status, 200);  // other operations behave
  svc.misbehave("1010", Misbehaviour::None);
  EXPECT_EQ(post(Json{{"businessType", "1010"}})->status, 200);
}

TEST_F(DevServiceTest, NoAnswerOutlastsTheClientAndStopStillReturns) {
  svc.misbehave("1002", Misbehaviour::NoAnswer);
  auto impatient = client();
  // With a 200 ms read timeout, the client gives up on NoAnswer with a Read error.
  impatient->set_read_timeout(0, 200000);
  const auto env = service::makeEnvelope(Json{{"businessType", "1002"}}, config.envelopeKey(), config.signingConstant());
  const QByteArray body = platform::encodeForm({{"signature", env.signature}, {"cipherText", env.cipherText}});
  auto res = impatient->Post("/api/index", body.toStdString(), "application/x-www-form-urlencoded");
  EXPECT_FALSE(res);
  EXPECT_EQ(res.error(), httplib::Error::Read);

  // A second request stays held while stop() runs.
  std::thread waiting([this] { post(Json{{"businessType", "1002"}}); });
  while (svc.heldRequests() < 2) std::this_thread::yield();
  svc.stop();
  waiting.join();
  // stop() releases both held requests before it returns.
  EXPECT_EQ(svc.heldRequests(), 0);
  EXPECT_FALSE(svc.isRunning());
}

TEST_F(DevServiceTest, TrickleSendsSpacesUntilTheHoldEndsThenTheReply) {
  svc.setHoldDuration(std::chrono::milliseconds(450));
  svc.script("1018", Reply::success());
  svc.misbehave("1018", Misbehaviour::Trickle);
  auto res = post(Json{{"businessType", "1018"}});
  ASSERT_TRUE(res);
  // Under the 450 ms hold, at least three spaces must come before the reply text.
  const auto spaces = res->body.find_first_not_of(' ');
  EXPECT_GE(spaces, 3u);
  EXPECT_EQ(res->body.substr(spaces), R"({"Result":1,"Msg":""})");
}

TEST_F(DevServiceTest, AHeldRequestIsAnsweredOnceTheHoldEnds) {
  // The 20 ms hold ends well inside the client's 10-second timeout, so the scripted counts still
  // arrive.
  svc.setHoldDuration(std::chrono::milliseconds(20));
  svc.script("1018", Reply::success(Json{{"orderMsgtotal", "1"}}));
  svc.misbehave("1018", Misbehaviour::NoAnswer);
  EXPECT_EQ(openReply(post(Json{{"businessType", "1018"}}))["Data"]["orderMsgtotal"], "1");
}
