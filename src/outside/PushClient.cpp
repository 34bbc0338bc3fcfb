/*
 * Each public push method logs its call to the event log and hands it to a virtual do-method. The
 * desktop client has no platform push service. start keeps a random registration id in user
 * defaults, then, on a later scheduler turn, marks itself logged in and posts the login
 * notification. After the first frame it subscribes to the configured MQTT broker on that id's
 * topic. Payloads that arrive and parse as JSON objects go to deliverRemoteNotification.
 */
#include "outside/PushClient.h"

#include "outside/EventLog.h"
#include "outside/MqttSubscriber.h"
#include "outside/MqttTopic.h"
#include "outside/OutsideLog.h"
#include "platform/AfterFirstFrame.h"
#include "platform/Config.h"
#include "platform/NotificationCenter.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"

#include <QObject>
#include <QUuid>

namespace outside {

void PushClient::registerForRemoteNotificationTypes(unsigned types) {
  EventLog::shared().append("push.registerForRemoteNotificationTypes:" + std::to_string(types));
  doRegisterForRemoteNotificationTypes(types);
}

void PushClient::start(const Json& launchOptions, const std::string& appKey, const std::string& channel,
                       bool apsForProduction, const std::string& advertisingIdentifier) {
  EventLog::shared().append("push.start");
  doStart(launchOptions, appKey, channel, apsForProduction, advertisingIdentifier);
}

void PushClient::registerDeviceToken(const QByteArray& deviceToken) {
  EventLog::shared().append("push.registerDeviceToken");
  doRegisterDeviceToken(deviceToken);
}

void PushClient::handleRemoteNotification(const Json& payload) {
  EventLog::shared().append("push.handleRemoteNotification");
  doHandleRemoteNotification(payload);
}

void PushClient::showLocalNotificationAtFront(const LocalNotification& notification, const std::string& identifierKey) {
  EventLog::shared().append("push.showLocalNotificationAtFront");
  doShowLocalNotificationAtFront(notification, identifierKey);
}

std::optional<Json> notificationFromBytes(const QByteArray& bytes) {
  // Text that does not parse, or that parses to an array, string or number, gives nullopt.
  std::optional<Json> payload = json::parse(bytes.toStdString());
  if (!payload || !payload->is_object()) return std::nullopt;
  return payload;
}

namespace {

// Where the made-up registration id is kept between launches.
constexpr const char* kRegistrationIdKey = "outside.push.registrationID";

class DesktopPushClient final : public PushClient {
 public:
  // Stays empty until the deferred log-in has run, even when an id is already stored.
  std::string registrationID() const override { return loggedIn_ ? storedRegistrationId() : std::string(); }

 protected:
  void doRegisterForRemoteNotificationTypes(unsigned) override {}

  void doStart(const Json&, const std::string& appKey, const std::string& channel, bool apsForProduction,
               const std::string&) override {
    // Without a key, nothing is stored, no login is posted and no broker is listened to.
    if (appKey.empty()) {
      qCWarning(lcOutside) << "Push: no application key configured; the push client stays offline";
      return;
    }
    qCInfo(lcOutside) << "Push: started on channel" << QString::fromStdString(channel)
                      << (apsForProduction ? "(production)" : "(development)")
                      << "- no push service on this desktop, using a local registration id";
    // Made once and kept between launches, so the topic this device listens on stays the same.
    if (storedRegistrationId().empty()) {
      const QString id = QUuid::createUuid().toString(QUuid::Id128);
      platform::UserDefaults::standard().setString(kRegistrationIdKey, id.toStdString());
    }
    // Even with a zero delay, the log-in runs on a later turn, after start has returned.
    platform::Scheduler::instance().after(
        platform::Millis{0},
        [this] {
          loggedIn_ = true;
          platform::NotificationCenter::defaultCenter().post(kPushNetworkDidLoginNotification);
          // Listening loads the MQTT module: it waits until the first frame is drawn.
          platform::afterFirstFrame(&lifetime_, [this] { listen(); });
        },
        &lifetime_);
  }

  void doRegisterDeviceToken(const QByteArray& deviceToken) override {
    qCInfo(lcOutside) << "Push: device token of" << deviceToken.size() << "bytes received";
  }

  void doHandleRemoteNotification(const Json&) override {}

  void doShowLocalNotificationAtFront(const LocalNotification& notification, const std::string&) override {
    qCInfo(lcOutside) << "Push: local notification:" << QString::fromStdString(notification.alertBody);
  }

 private:
  static std::string storedRegistrationId() {
    return platform::UserDefaults::standard().stringForKey(kRegistrationIdKey).value_or(std::string());
  }

  // Starts listening on the configured broker; its thread connects, so the
  // main thread never waits for the broker.
  void listen() {
    const std::string broker = platform::Config::current().value("push.broker");
    const std::optional<mqtt::BrokerAddress> address = mqtt::parseBroker(broker);
    // An empty or malformed value stops here with an info line; for example, "host:0" fails the
    // port check in parseBroker.
    if (!address) {
      qCInfo(lcOutside) << (broker.empty() ? "Push: no broker configured (push.broker); notifications will not arrive"
                                           : "Push: push.broker is not host:port; notifications will not arrive");
      return;
    }
    // The subscriber queues its events to the main thread, so receive runs there; the subscribed
    // callback fires again after each reconnection.
    subscriber_ = std::make_unique<MqttSubscriber>(
        address->host, address->port, mqtt::topicFor(storedRegistrationId()),
        [this](const QByteArray& bytes) { receive(bytes); },
        [] { EventLog::shared().append("push.listening"); });
  }

  // Bytes that are not a JSON object are logged and dropped; the rest go to the base class's
  // delivery.
  void receive(const QByteArray& bytes) {
    const std::optional<Json> payload = notificationFromBytes(bytes);
    if (!payload) {
      qCWarning(lcOutside) << "Push: a notification that is not a JSON object was dropped";
      return;
    }
    deliverRemoteNotification(*payload);
  }

  bool loggedIn_ = false;
  std::unique_ptr<MqttSubscriber> subscriber_;
  QObject lifetime_;  // drops the pending log-in when the client goes away first
};

}  // namespace

// Only this factory hands out the desktop client; its type stays private to this file.
std::unique_ptr<PushClient> makeDesktopPushClient() { return std::make_unique<DesktopPushClient>(); }

}  // namespace outside
