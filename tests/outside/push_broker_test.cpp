// The desktop push client's broker: its address as the configuration names
// it, the application working on (and saying so once) when no broker
// answers or its MQTT module is missing, and a message that is not a JSON
// object dropped before routing.
#include "outside/EventLog.h"
#include "outside/MqttModule.h"
#include "outside/MqttSubscriber.h"
#include "outside/MqttTopic.h"
#include "outside/PushClient.h"
#include "platform/Config.h"
#include "platform/Scheduler.h"
#include "support/AbsentModule.h"
#include "support/LogCapture.h"
#include "support/MosquittoBroker.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <mosquitto.h>

#include <QTcpServer>
#include <QTcpSocket>

using namespace outside;

TEST(PushBroker, AddressesReadAsHostAndPort) {
  struct Case {
    const char* text;
    std::optional<std::pair<std::string, int>> address;
  };
  const std::vector<Case> cases = {
      {"127.0.0.1:18583", std::pair{"127.0.0.1", 18583}}, {"broker.local", std::pair{"broker.local", 1883}},
      {"", std::nullopt},   {"127.0.0.1:", std::nullopt}, {":1883", std::nullopt},
      {"h:99999", std::nullopt}, {"h:12ab", std::nullopt}, {"h:-1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto a = mqtt::parseBroker(c.text);
    ASSERT_EQ(a.has_value(), c.address.has_value());
    if (a) EXPECT_EQ(std::pair(a->host, a->port), *c.address);
  }
  EXPECT_EQ(mqtt::topicFor("ABC-1"), "velko/push/ABC-1");
}

namespace {

// Starts the desktop client against broker and lets it log in.
std::unique_ptr<PushClient> startedAgainst(const std::string& broker, std::vector<Json>& received) {
  testsupport::resetHome();
  auto c = platform::Config::fromJsonText(
      R"({"serviceBase":"http://127.0.0.1:9","envelopeKey":"5E3A9C1F","signingConstant":"x"})");
  c.set("push.broker", broker);
  platform::Config::setCurrent(c);
  EventLog::shared().clear();
  auto push = makeDesktopPushClient();
  push->setRemoteNotificationReceiver([&received](const Json& payload) { received.push_back(payload); });
  push->start(Json::object(), "push-key", "App Store", true);
  testsupport::waitUntil([&] { return !push->registrationID().empty(); }, 5000);
  return push;
}

}  // namespace

TEST(PushBroker, WithoutABrokerTheClientSaysSoOnceAndStopsPromptly) {
  // A port where every connection is dropped as soon as it is taken: no
  // broker answers there, and each try of the client is counted.
  QTcpServer noBroker;
  ASSERT_TRUE(noBroker.listen(QHostAddress::LocalHost, 0));
  int tries = 0;
  QObject::connect(&noBroker, &QTcpServer::newConnection, &noBroker, [&] {
    while (QTcpSocket* socket = noBroker.nextPendingConnection()) {
      ++tries;
      socket->abort();
      socket->deleteLater();
    }
  });
  testsupport::LogCapture log;
  std::vector<Json> received;
  auto push = startedAgainst("127.0.0.1:" + std::to_string(noBroker.serverPort()), received);
  ASSERT_TRUE(testsupport::waitUntil([&] { return log.contains("no broker at"); }, 10000));
  // A third try comes only after the second one failed: past one retry.
  ASSERT_TRUE(testsupport::waitUntil([&] { return tries >= 3; }, 20000)) << tries << " tries";
  EXPECT_EQ(log.text().count(QStringLiteral("no broker at")), 1) << log.text().toStdString();
  push.reset();  // joins its thread without hanging
}

TEST(PushBroker, OnlyJsonObjectsReachTheReceiver) {
  testsupport::MosquittoBroker broker;
  if (!broker.available()) GTEST_SKIP() << broker.problem();
  std::vector<Json> received;
  auto push = startedAgainst(broker.address(), received);
  ASSERT_TRUE(testsupport::waitUntil([] { return EventLog::shared().contains("push.listening"); }, 10000));

  mosquitto_lib_init();
  mosquitto* sender = mosquitto_new(nullptr, true, nullptr);
  ASSERT_EQ(mosquitto_connect(sender, "127.0.0.1", broker.port(), 10), MOSQ_ERR_SUCCESS);
  const std::string topic = mqtt::topicFor(push->registrationID());
  for (std::string text : {"not json", "[1,2]", "\"text\"", R"({"_j_msgid":1,"type":3})"})
    mosquitto_publish(sender, nullptr, topic.c_str(), static_cast<int>(text.size()), text.data(), 1, false);
  for (int i = 0; i < 20; ++i) mosquitto_loop(sender, 50, 1);
  mosquitto_disconnect(sender);
  mosquitto_destroy(sender);

  ASSERT_TRUE(testsupport::waitUntil([&] { return !received.empty(); }, 10000));
  testsupport::waitUntil([] { return false; }, 300);
  EXPECT_EQ(received, (std::vector<Json>{Json{{"_j_msgid", 1}, {"type", 3}}}));
}

TEST(PushBroker, WithoutItsModuleTheSubscriberSaysSoAndListensToNothing) {
  testsupport::AbsentModuleFolders absent(MqttModule::fileName());
  for (const auto& c : absent.cases()) {
    SCOPED_TRACE(c.what());
    testsupport::LogCapture log;
    MqttModule module({c.folder});
    {
      MqttSubscriber subscriber("127.0.0.1", 1883, mqtt::topicFor("device-1"), [](const QByteArray&) {}, [] {},
                                &module);
    }
    EXPECT_TRUE(log.contains("notifications will not arrive")) << log.text().toStdString();
    EXPECT_TRUE(module.errorString().contains(c.missing ? c.folder : MqttModule::fileName()))
        << module.errorString().toStdString();
  }
}
