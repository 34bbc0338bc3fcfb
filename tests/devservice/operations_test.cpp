/*
 * Exercises the development service's operation endpoint end to end: each test posts operations
 * through the fixture, gives svc scripted replies or a handler, and then inspects what svc
 * recorded as received operations and refusals. Replies are read with openReply, which yields them
 * with Data deciphered. postEnvelope sends hand-built envelopes so that a bad signature and
 * undecipherable text can each be checked for its own refusal.
 */
#include "devservice/DevServiceTest.h"

using devservice::Reply;

TEST_F(DevServiceTest, DeciphersAndRecordsTheOperationInKeyOrder) {
  // Keys deliberately out of alphabetical order, with Chinese text and a "+"
  // that would turn into a space if the form were decoded carelessly.
  Json op = Json::object();
  op["businessType"] = "1005";
  op["memberId"] = "10086";
  op["memberName"] = "张 小明+";
  op["amount"] = "12.50";
  // The script gives this operation a successful reply.
  svc.script("1005", Reply::success());

  auto res = post(op);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  const auto received = svc.received();
  ASSERT_EQ(received.size(), 1u);
  // The recorded text must match byte for byte, so the "+" and the space in the name must survive
  // the round trip unchanged.
  EXPECT_EQ(received[0].text, R"({"businessType":"1005","memberId":"10086","memberName":"张 小明+","amount":"12.50"})");
  EXPECT_EQ(received[0].operation, op);
  std::vector<std::string> keys;
  // Collects the keys in iteration order so they can be compared with the order in which they were
  // sent.
  for (auto it = received[0].operation.begin(); it != received[0].operation.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"businessType", "memberId", "memberName", "amount"}));
  EXPECT_TRUE(svc.refusals().empty());
}

TEST_F(DevServiceTest, RefusesWhatIsNotAProperEnvelope) {
  const Json op{{"businessType", "1002"}};
  service::RequestEnvelope wrongSignature = service::makeEnvelope(op, config.envelopeKey(), config.signingConstant());
  // Swapping the first character for a different one ('a' becomes 'b', anything else becomes 'a')
  // changes the signature without needing to know its value.
  wrongSignature.signature[0] = wrongSignature.signature[0] == 'a' ? 'b' : 'a';
  // This envelope is well formed but signed with another constant, and the service still refuses
  // it as a wrong signature.
  service::RequestEnvelope otherConstant = service::makeEnvelope(op, config.envelopeKey(), "AnotherSigningConstantXyz");
  const std::string garbage = "bm90IGNpcGhlcg==";
  // This text passes the signature check, so its refusal can only come from deciphering.
  service::RequestEnvelope undecipherable{service::signatureFor(garbage, config.signingConstant()), garbage};

  struct Case {
    service::RequestEnvelope env;
    std::string reason;
    std::string msg;
  };
  const std::vector<Case> cases = {
      {wrongSignature, "wrong signature", "签名错误"},
      {otherConstant, "wrong signature", "签名错误"},
      {undecipherable, "undecipherable", "数据错误"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // Records are cleared so that each case's counts start from zero.
    svc.clearRecords();
    auto res = postEnvelope(c.env);
    ASSERT_TRUE(res);
    // A refusal answers in a plain body with Result 0, so it is compared without openReply.
    EXPECT_EQ(res->body, json::dump(Json{{"Result", 0}, {"Msg", c.msg}}));
    EXPECT_TRUE(svc.operations().empty());
    ASSERT_EQ(svc.refusals().size(), 1u);
    EXPECT_EQ(svc.refusals()[0].reason, c.reason);
    EXPECT_EQ(svc.refusals()[0].cipherText, c.env.cipherText);
  }
}

TEST_F(DevServiceTest, SendsScriptedRepliesWithDataEnciphered) {
  const Json member{{"memberId", "10086"}, {"memberName", "张小明"}};
  struct Case {
    std::string name;
    Reply reply;
    std::string expectedBody;  // with Data already deciphered, as compact JSON
    // Set to false where Data is not cipher text; that body is then parsed as it was sent instead
    // of being opened.
    bool enciphered = true;
  };
  const std::vector<Case> cases = {
      {"payload", Reply::success(member), R"({"Result":1,"Msg":"","Data":{"memberId":"10086","memberName":"张小明"}})"},
      {"array payload", Reply::success(Json::array({1, "二"})), R"({"Result":1,"Msg":"","Data":[1,"二"]})"},
      {"no Data", Reply::success(), R"({"Result":1,"Msg":""})"},
      {"Result as text", Reply::success(member).withResult("1"),
       R"({"Result":"1","Msg":"","Data":{"memberId":"10086","memberName":"张小明"}})"},
      {"failure", Reply::failure("密码错误"), R"({"Result":0,"Msg":"密码错误"})"},
      {"Msg null, no Result", Reply::success().withResult(std::nullopt).withMsg(nullptr), R"({"Msg":null})"},
      {"raw Data", Reply::success().withRawData("not-base64!"), R"({"Result":1,"Msg":"","Data":"not-base64!"})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case's script replaces the one before it, because every case expects only its own
    // reply.
    svc.script("1002", c.reply);
    auto res = post(Json{{"businessType", "1002"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->get_header_value("Content-Type"), devservice::kJsonContentType);
    EXPECT_EQ(json::dump(c.enciphered ? openReply(res) : *json::parse(res->body)), c.expectedBody);
  }
}

TEST_F(DevServiceTest, QueuedRepliesGoInOrderAndTheLastRepeats) {
  svc.script("1010", {Reply::failure("一"), Reply::failure("二")});
  svc.enqueue("1010", Reply::failure("三"));
  std::vector<std::string> messages;
  // Two scripted replies plus one enqueued make three. The fourth post gets the last reply again,
  // since the last one stays once the queue is down to it.
  for (int i = 0; i < 4; ++i) messages.push_back(openReply(post(Json{{"businessType", "1010"}}))["Msg"]);
  EXPECT_EQ(messages, (std::vector<std::string>{"一", "二", "三", "三"}));
}

TEST_F(DevServiceTest, HandlerAnswersWhatNoScriptCoversAndUnknownOperationsAreSaidSo) {
  std::vector<Json> seen;
  // The handler is asked only about operations that have no script. Returning nullopt leaves the
  // service to give its unknown-operation reply.
  svc.setHandler([&seen](const Json& op) -> std::optional<Reply> {
    seen.push_back(op);
    if (op["businessType"] == "1018") return Reply::success(Json{{"orderMsgtotal", "3"}});
    return std::nullopt;
  });
  svc.script("1002", Reply::failure("脚本"));

  EXPECT_EQ(openReply(post(Json{{"businessType", "1018"}, {"memberId", "7"}}))["Data"]["orderMsgtotal"], "3");
  EXPECT_EQ(openReply(post(Json{{"businessType", "1002"}}))["Msg"], "脚本");
  // 1999 has no script and the handler declines it, so the answer is Result 0 with the
  // unknown-operation message.
  EXPECT_EQ(json::dump(openReply(post(Json{{"businessType", "1999"}}))), R"({"Result":0,"Msg":"未知业务"})");

  ASSERT_EQ(seen.size(), 2u);  // the scripted 1002 never reached the handler
  EXPECT_EQ(seen[0]["memberId"], "7");
  // Every post is recorded, including the unknown one, and operations(type) filters the records by
  // businessType.
  EXPECT_EQ(svc.operations().size(), 3u);
  EXPECT_EQ(svc.operations("1018").size(), 1u);
}
