// The service's messages over real HTTP: the unread counts follow the read
// marks, the three lists page through the sample member's messages, the
// device of a sign-in is remembered, and a notification reaches a device
// through a real broker.
#include "devservice/DevServiceTest.h"
#include "outside/MqttSubscriber.h"
#include "outside/MqttTopic.h"
#include "support/MosquittoBroker.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/ServedWorld.h"
#include "support/devservice/TemporaryStore.h"

namespace {

namespace sample = devservice::sample;

// The world is served over the service before each test. Messages, counts and remembered devices
// are read back both over HTTP and from the world.
class ServiceMessages : public DevServiceTest {
 protected:
  void SetUp() override {
    DevServiceTest::SetUp();
    world.serve(svc);
  }
  // Keys in extra are copied over the base object, so they can replace businessType or memberId.
  Json op(const char* code, Json extra = Json::object()) {
    Json o{{"businessType", code}, {"memberId", sample::kMemberId}};
    for (auto& [k, v] : extra.items()) o[k] = v;
    return openReply(post(o));
  }
  Json counts() { return op("1018")["Data"]; }
  // Posts without a memberId. The token names the device, and the landType and openid values are
  // fixed.
  Json signIn(const std::string& token, const char* password) {
    return openReply(post(Json{{"businessType", "1002"}, {"mobileNo", sample::kMobileNo}, {"password", password},
                               {"landType", "0"}, {"openid", ""}, {"token", token}}));
  }
  // A device signed in as the sample member, listening on its topic.
  std::unique_ptr<outside::MqttSubscriber> listeningDevice(const std::string& token) {
    EXPECT_EQ(signIn(token, sample::kPassword)["Result"], 1);
    // The flag is shared, so the connect callback, which keeps its own copy, and the wait below
    // see the same value.
    auto listening = std::make_shared<bool>(false);
    // Each message on the token's topic is parsed and appended to received, which the tests poll.
    auto device = std::make_unique<outside::MqttSubscriber>(
        "127.0.0.1", broker.port(), outside::mqtt::topicFor(token),
        [this](const QByteArray& bytes) { received.push_back(*json::parse(bytes.toStdString())); },
        [listening] { *listening = true; });
    // waitUntil returns false after 10 seconds without a connection, and that fails the EXPECT.
    // The device is still returned.
    EXPECT_TRUE(testsupport::waitUntil([&] { return *listening; }, 10000));
    return device;
  }

  std::vector<Json> received;

  // broker is declared before served, whose initialiser reads it. When no broker is available,
  // push.broker is set to empty. world is built last, from store and served.
  testsupport::MosquittoBroker broker;
  devservice::TemporaryStore store;
  platform::Config served = [this] {
    platform::Config c = devservice::developmentConfig();
    c.set("push.broker", broker.available() ? broker.address() : "");
    return c;
  }();
  devservice::ServedWorld world{store.store(), served};
};

TEST_F(ServiceMessages, ListsPageThroughTheSampleMessagesAndReadMarksKeepTheCountsInStep) {
  // The sample member starts with 3 order, 3 system and 2 transaction messages unread.
  EXPECT_EQ(counts(), (Json{{"orderMsgtotal", "3"}, {"systemMsgtotal", "3"}, {"transctionMsgtotal", "2"}}));
  struct Case {
    const char* code;
    const char* msgType;
    const char* idKey;
    const char* flagKey;
    const char* countKey;
    std::vector<const char*> keys;
  };
  // For each list, the case names the msgType used to mark a message read with 1021, the key of
  // its id, its read-flag key as the service writes it, and its unread-count key.
  const std::vector<Case> cases = {
      {"1019", "1", "id", "IsRead", "orderMsgtotal", {"orderId", "postname", "acceptancemunicipal", "providerName"}},
      {"1020", "2", "msgId", "isNew", "systemMsgtotal", {"title", "describe", "creatDate", "webUrl"}},
      {"1061", "3", "id", "isread", "transctionMsgtotal",
       {"title", "discription", "createDate", "orderType", "orderId", "expensesName", "amount", "shareWebUrl"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const Json first = op(c.code, Json{{"pageIndex", "1"}})["Data"];
    // Three pages with 10 rows on the first and 4 on the third make 24 messages per list.
    EXPECT_EQ(json::intValue(first, "pageTotal"), 3);
    ASSERT_EQ(first["list"].size(), 10u);
    for (const char* key : c.keys) EXPECT_TRUE(json::isText(first["list"][0], key)) << key;
    EXPECT_EQ(op(c.code, Json{{"pageIndex", "3"}})["Data"]["list"].size(), 4u);
    // The newest come first, and they are the unread ones.
    const Json& newest = first["list"][0];
    // "0" marks the newest as unread. Marking it read must lower that list's count by exactly one
    // and turn its flag to "1".
    EXPECT_EQ(newest[c.flagKey], "0");
    const long long before = json::intValue(counts(), c.countKey);
    EXPECT_EQ(op("1021", Json{{"msgType", c.msgType}, {"msgId", newest[c.idKey]}})["Result"], 1);
    EXPECT_EQ(json::intValue(counts(), c.countKey), before - 1);
    EXPECT_EQ(op(c.code, Json{{"pageIndex", "1"}})["Data"]["list"][0][c.flagKey], "1");
  }
  // An unknown id, an unknown msgType and an empty memberId are each refused.
  EXPECT_EQ(op("1021", Json{{"msgType", "3"}, {"msgId", "999999"}})["Msg"], "消息不存在");
  EXPECT_EQ(op("1021", Json{{"msgType", "9"}, {"msgId", "1"}})["Result"], 0);
  EXPECT_EQ(openReply(post(Json{{"businessType", "1018"}, {"memberId", ""}}))["Msg"], "请先登录");
}

TEST_F(ServiceMessages, RemembersTheDeviceOfASignInAndSendsItTheNotificationOfANewMessage) {
  if (!broker.available()) GTEST_SKIP() << broker.problem();
  // A wrong password, and a token with topic wildcard characters, must not be remembered, so the
  // only device is "device-1".
  signIn("wrong-password-device", "nope");
  signIn("a/b/#", sample::kPassword);  // no topic of its own
  const auto device = listeningDevice("device-1");
  EXPECT_EQ(world.messages().messages().devices(sample::kMemberId), std::vector<std::string>{"device-1"});

  // The devpush endpoint creates an order message and pushes it. The payload must point at the
  // newest order message, and the order count rises from 3 to 4.
  auto res = client()->Get("/devpush/send?kind=order");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200) << res->body;
  ASSERT_TRUE(testsupport::waitUntil([&] { return !received.empty(); }, 10000));
  const Json& payload = received[0];
  EXPECT_TRUE(json::find(payload, "_j_msgid"));
  EXPECT_EQ(payload["type"], 2);
  const Json newest = op("1019", Json{{"pageIndex", "1"}})["Data"]["list"][0];
  EXPECT_EQ(payload["msgId"], newest["id"]);
  EXPECT_EQ(payload["orderId"], newest["orderId"]);
  EXPECT_EQ(counts()["orderMsgtotal"], "4");
  // An unknown kind is answered with 400.
  EXPECT_EQ(client()->Get("/devpush/send?kind=parcel")->status, 400);
}

// A system notification uses type 1 and carries a weburl.
TEST_F(ServiceMessages, ASystemNotificationNamesItsPageAtTheServicesOwnAddress) {
  if (!broker.available()) GTEST_SKIP() << broker.problem();
  const auto device = listeningDevice("device-2");
  auto res = client()->Get("/devpush/send?kind=system");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200) << res->body;
  ASSERT_TRUE(testsupport::waitUntil([&] { return !received.empty(); }, 10000));
  const Json& payload = received[0];
  EXPECT_EQ(payload["type"], 1);
  const std::string weburl = json::stringValue(payload, "weburl");
  // No "{baseUrl}" placeholder may remain, and rfind at position 0 checks that the URL starts with
  // the service's own base URL followed by "/Frontweb/".
  EXPECT_EQ(weburl.find("{baseUrl}"), std::string::npos) << weburl;
  EXPECT_EQ(weburl.rfind(svc.baseUrl() + "/Frontweb/", 0), 0u) << weburl;
  // The page the notification opens is the one its message lists.
  const Json newest = op("1020", Json{{"pageIndex", "1"}})["Data"]["list"][0];
  EXPECT_EQ(payload["msgId"], newest["msgId"]);
  EXPECT_EQ(weburl, newest["webUrl"]);
}

}  // namespace
