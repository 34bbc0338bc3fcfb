// How NetWork turns replies into callbacks and alerts, with a scripted transport.
#include "ServiceTestBase.h"
#include "service/Envelope.h"

#include <QUrlQuery>

namespace {

// Counts each callback and keeps its last argument. alertsAtFailure holds the number of alerts
// already shown when the failure callback ran, which is how the tests check the order.
struct Outcome {
  int finished = 0;
  int failed = 0;
  Json finishArg;
  Json failArg;
  std::size_t alertsAtFailure = 0;
};

// The fake transport is installed for each test through its scope. It records requests in
// http.requests, and each test answers a request after sending it, by respondJson or fail.
class NetWorkReply : public ServiceTest {
 protected:
  platform::FakeHttpTransport http;
  platform::ScopedHttpTransport httpScope{http};
  Outcome out;

  // The default operation is businessType 1002. The finish callback counts and keeps its payload,
  // and the failure callback also takes a snapshot of the alert count.
  void send(Json op = Json{{"businessType", "1002"}}) {
    NetWork::getNetWork().startRequestWithParam(
        op, [this](const Json& d) { ++out.finished, out.finishArg = d; },
        [this](const Json& r) {
          ++out.failed, out.failArg = r;
          out.alertsAtFailure = alerts.shown.size();
        });
  }
  static std::string cipher(const std::string& payload) {
    // Uses mode 0 and the same key as testConfig's envelopeKey, so replies are built the way the
    // service would build them.
    return service::encryptWithContents(payload, 0, "5E3A9C1F");
  }
  // {"a":{"a":...{"Result":1}...}}, depth objects in all.
  static std::string nestedObject(int depth) {
    std::string text;
    for (int i = 1; i < depth; ++i) text += "{\"a\":";
    // Worked: depth 3 gives {"a":{"a":{"Result":1}}}, that is two openers from the loop, the
    // innermost object, then two closing braces.
    return text + "{\"Result\":1}" + std::string(depth - 1, '}');
  }
};

TEST_F(NetWorkReply, PostsSignedEnvelopeThatOpensToTheDictionaryInOrder) {
  Json op;
  op["businessType"] = "1028";
  op["remark"] = "您想对快递员说点什么呢？";
  op["a"] = "x\ny";
  send(op);
  ASSERT_EQ(http.requests.size(), 1u);
  const auto req = http.requests[0];
  // The request goes to serviceBase followed by /api/index.
  EXPECT_EQ(req.url, "http://127.0.0.1:9/api/index");
  ASSERT_EQ(req.fields.size(), 2u);
  // There are exactly two form fields, with signature first and cipherText second.
  EXPECT_EQ(req.fields[0].name, "signature");
  EXPECT_EQ(req.fields[1].name, "cipherText");
  const std::string plain = service::encryptWithContents(req.fields[1].value, 1, "5E3A9C1F");
  // The keys keep insertion order (businessType, remark, a) rather than being sorted, the newline
  // is escaped, and the Chinese text stays as UTF-8.
  EXPECT_EQ(plain, "{\"businessType\":\"1028\",\"remark\":\"您想对快递员说点什么呢？\",\"a\":\"x\\ny\"}");
  // The signature covers the Base64 cipher text, keyed by the configured signingConstant.
  EXPECT_EQ(req.fields[0].value, service::signatureFor(req.fields[1].value, "qWkTzRbXmPfLsHdNvGcJyEaU"));
  // Same dictionary, same envelope: no salt or time stamp.
  send(op);
  EXPECT_EQ(http.requests[1].fields[1].value, req.fields[1].value);
}

TEST_F(NetWorkReply, FormBodyKeepsBase64Intact) {
  const QByteArray body = platform::encodeForm({{"cipherText", "a+b/c=="}});
  // '+', '/' and '=' must be percent-escaped. Left raw, a form decoder would read '+' as a space
  // and '=' as a separator, which would corrupt the Base64.
  EXPECT_EQ(body, "cipherText=a%2Bb%2Fc%3D%3D");
}

struct ResultCase {
  const char* name;
  std::string body;
  int finished, failed;
  std::vector<std::string> alerts;
};

TEST_F(NetWorkReply, ResultDecidesCallbacksAndAlerts) {
  const std::string data = cipher(R"({"memberId":"7","list":[{"IsRead":0}]})");
  // A Result of 1, as a number or as text, succeeds. A Result of 0, or one that is missing or
  // null, fails, and an alert is shown only when Msg holds text. A Result of 2 calls neither
  // callback.
  const std::vector<ResultCase> cases = {
      {"result 1 with data", R"({"Result":1,"Msg":"","Data":")" + data + "\"}", 1, 0, {}},
      {"result as text", R"({"Result":"1","Data":")" + data + "\"}", 1, 0, {}},
      {"result 0 with message", R"({"Result":0,"Msg":"密码错误"})", 0, 1, {"密码错误"}},
      {"result 0, message null", R"({"Result":0,"Msg":null})", 0, 1, {}},
      {"result missing", R"({"Msg":"缺少"})", 0, 1, {"缺少"}},
      {"result null", R"({"Result":null})", 0, 1, {}},
      {"result 2", R"({"Result":2,"Msg":"别的"})", 0, 0, {}},
      {"result 1 without data", R"({"Result":1})", 1, 0, {}},
      // Beyond any 64-bit integer: no Result at all, which is failure.
      {"result 1e300", R"({"Result":1e300,"Msg":"过大"})", 0, 1, {"过大"}},
      {"result 2^64", R"({"Result":18446744073709551617})", 0, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the outcome and the alert record for each case, so the counts belong to this reply
    // alone.
    out = {};
    alerts.shown.clear();
    send();
    http.respondJson(c.body);
    EXPECT_EQ(out.finished, c.finished);
    EXPECT_EQ(out.failed, c.failed);
    ASSERT_EQ(alerts.shown.size(), c.alerts.size());
    for (std::size_t i = 0; i < c.alerts.size(); ++i) {
      // Every service alert has the title 提示 and the single button 确定.
      EXPECT_EQ(alerts.shown[i].title, "提示");
      EXPECT_EQ(alerts.shown[i].message, c.alerts[i]);
      EXPECT_EQ(alerts.shown[i].buttons, std::vector<std::string>{"确定"});
    }
    // A service failure shows its alert before the failure callback runs.
    if (c.failed) EXPECT_EQ(out.alertsAtFailure, c.alerts.size());
  }
}

TEST_F(NetWorkReply, PayloadArrivesParsedAndFailureGetsWholeReply) {
  send();
  http.respondJson(R"({"Result":1,"Data":")" + cipher(R"({"memberId":"7","rows":[1,2]})") + "\"}");
  // Data arrives deciphered and parsed as JSON.
  EXPECT_EQ(out.finishArg, Json::parse(R"({"memberId":"7","rows":[1,2]})"));

  send();
  http.respondJson(R"({"Result":0,"Msg":"不行","Data":")" + cipher(R"(["a"])") + "\"}");
  // On failure the callback gets the whole reply object, with Data already deciphered and parsed,
  // and Msg alongside.
  EXPECT_EQ(out.failArg["Data"], Json::parse(R"(["a"])"));
  EXPECT_EQ(out.failArg["Msg"], "不行");

  send();  // a bare text payload is any JSON value too
  http.respondJson(R"({"Result":1,"Data":")" + cipher("\"ok\"") + "\"}");
  // The payload "\"ok\"" parses to the JSON text ok.
  EXPECT_EQ(out.finishArg, "ok");
}

TEST_F(NetWorkReply, UndecipherableDataIsHandedOnAsReceived) {
  // These are text that is not Base64, Base64 that does not decipher, and a valid cipher of text
  // that is not JSON. Each reaches the finish callback as the original Data string.
  for (const std::string& data : std::vector<std::string>{"@@not base64@@", "QUJD", cipher("not json {")}) {
    SCOPED_TRACE(data);
    send();
    http.respondJson(R"({"Result":1,"Data":")" + data + "\"}");
    EXPECT_EQ(out.finishArg, data);
  }
  // A payload nested past the bound does not parse either.
  const std::string deep = cipher(std::string(50000, '[') + std::string(50000, ']'));
  send();
  http.respondJson(R"({"Result":1,"Data":")" + deep + "\"}");
  EXPECT_EQ(out.finishArg, deep);
  send();  // Data that is not text is left alone
  http.respondJson(R"({"Result":1,"Data":{"x":1}})");
  EXPECT_EQ(out.finishArg, Json::parse(R"({"x":1})"));
}

TEST_F(NetWorkReply, EmptyBodyFailsQuietlyWithEmptyDictionary) {
  // An empty body may also come without any label.
  for (const auto& [body, type] : std::vector<std::pair<std::string, QByteArray>>{
           {"", "application/json"}, {" ", "text/plain"}, {"\r\n\t", "application/json"}, {"", ""}}) {
    // Bodies of only whitespace count as empty. Each gives the failure callback an empty object
    // and shows no alert, unlike transport failures, which pass null and show an alert.
    SCOPED_TRACE("[" + body + "] " + type.toStdString());
    out = {};
    send();
    http.respondJson(body, 200, type);
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(out.failArg, Json::object());
    EXPECT_TRUE(alerts.shown.empty());
  }
}

TEST_F(NetWorkReply, RawLineBreaksInsideStringsAreRemoved) {
  send();
  // A raw CR LF inside a JSON string would make the reply invalid, yet it is accepted with both
  // removed. text/html with a charset also counts as an accepted type.
  http.respondJson("{\"Result\":0,\"Msg\":\"第一行\r\n第二行\"}", 200, "text/html; charset=utf-8");
  ASSERT_EQ(alerts.shown.size(), 1u);
  EXPECT_EQ(alerts.shown[0].message, "第一行第二行");
}

TEST_F(NetWorkReply, TransportFailuresCallBackFirstThenAlert) {
  struct Case {
    const char* name;
    std::function<void()> answer;
  };
  // Every case must pass null to the failure callback, and only afterwards show one generic
  // network alert. This holds even for HTTP 500 with a successful body.
  const std::vector<Case> cases = {
      {"no connection", [&] { http.fail(); }},
      {"http 500", [&] { http.respondJson(R"({"Result":1})", 500); }},
      {"not json", [&] { http.respondJson("<html>oops</html>", 200, "text/html"); }},
      {"unaccepted type", [&] { http.respondJson(R"({"Result":1})", 200, "application/octet-stream"); }},
      {"top-level array", [&] { http.respondJson(R"([1,2])"); }},
      {"not utf-8", [&] { http.respondJson("{\"Msg\":\"\xff\xfe\"}"); }},
      {"nested 50,000 deep", [&] { http.respondJson(std::string(50000, '[') + std::string(50000, ']')); }},
      {"object nested past the bound", [&] { http.respondJson(nestedObject(json::kMaxDepth + 1)); }},
      {"text after a NUL", [&] { http.respondJson(std::string("{\"Result\":1}\0garbage", 20)); }},
      {"empty, unaccepted type", [&] { http.respondJson("", 200, "application/octet-stream"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    out = {};
    alerts.shown.clear();
    send();
    c.answer();
    EXPECT_EQ(out.failed, 1);
    EXPECT_TRUE(out.failArg.is_null());
    // No alert has been shown yet when the failure callback runs, which is the reverse of the
    // order for service failures.
    EXPECT_EQ(out.alertsAtFailure, 0u);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "网络不给力,请稍后重试");
  }
  // No failure callback: the member is still told.
  alerts.shown.clear();
  // Both callbacks may be null. The alert is still shown.
  NetWork::getNetWork().startRequestWithParam(Json{{"businessType", "1"}}, nullptr, nullptr);
  http.fail();
  EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(NetWorkReply, AvatarUploadFieldsAndQuietFailureCallback) {
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  // With no member stored, the avatar goes out as a multipart request to /api/HeadImg, with the
  // image encoded as a JPEG file part named headimg.
  NetWork::getNetWork().updataImageToServer(img, nullptr, [this](const Json&) { ++out.failed; });
  ASSERT_EQ(http.requests.size(), 1u);
  EXPECT_TRUE(http.requests[0].multipart);
  EXPECT_EQ(http.requests[0].url, "http://127.0.0.1:9/api/HeadImg");
  EXPECT_TRUE(http.requests[0].fields.empty());  // no member, no userid
  EXPECT_EQ(http.requests[0].file.name, "headimg");
  EXPECT_EQ(http.requests[0].file.fileName, "headimg.jpeg");
  EXPECT_EQ(http.requests[0].file.mimeType, "image/jpeg");
  // JPEG data starts with the bytes FF D8, the start-of-image marker.
  EXPECT_TRUE(http.requests[0].file.data.startsWith("\xff\xd8"));
  http.fail();
  // On a transport failure this upload's failure callback is not called, but the network alert is
  // still shown.
  EXPECT_EQ(out.failed, 0);
  EXPECT_EQ(alerts.shown.size(), 1u);

  NetWork::getNetWork().setUserInfoDic(Json{{"memberId", 42}});
  NetWork::getNetWork().updataImageToServer(img, [this](const Json& d) { out.finishArg = d; }, nullptr);
  ASSERT_EQ(http.requests[1].fields.size(), 1u);
  EXPECT_EQ(http.requests[1].fields[0].name, "userid");
  // Once a record is stored, its memberId, a number here, is sent as the text field userid.
  EXPECT_EQ(http.requests[1].fields[0].value, "42");
  http.respondJson(R"({"Result":1,"Data":")" + cipher(R"({"imgUrl":"u"})") + "\"}");
  // The reply is handled like any other operation: Data is deciphered and parsed before it reaches
  // the finish callback.
  EXPECT_EQ(out.finishArg["imgUrl"], "u");
}

}  // namespace
