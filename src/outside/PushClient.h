#pragma once
// The push-notification client: started once with the launch options and the
// service's application key, it logs in to its service and then posts
// kPushNetworkDidLoginNotification through platform::NotificationCenter; from
// then on registrationID() is the id under which the service reaches this
// installation. It also takes the device token, sees every remote
// notification first and shows local notifications in the foreground.
#include "platform/Json.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace outside {

// Posted (no object, no user info) every time the push client has logged in.
inline constexpr const char* kPushNetworkDidLoginNotification = "outside.push.networkDidLogin";

// Kinds of remote notification, combined as a bit mask.
struct RemoteNotificationType {
  static constexpr unsigned kBadge = 1;
  static constexpr unsigned kSound = 2;
  static constexpr unsigned kAlert = 4;
};

struct LocalNotification {
  std::string alertBody;
  std::string soundName;
  Json userInfo;
};

class PushClient {
 public:
  virtual ~PushClient() = default;

  void registerForRemoteNotificationTypes(unsigned types);
  // The advertising identifier is optional ("" for none).
  void start(const Json& launchOptions, const std::string& appKey, const std::string& channel, bool apsForProduction,
             const std::string& advertisingIdentifier = {});
  // "" until the client has logged in.
  virtual std::string registrationID() const = 0;
  void registerDeviceToken(const QByteArray& deviceToken);
  void handleRemoteNotification(const Json& payload);
  // identifierKey "" shows it without one.
  void showLocalNotificationAtFront(const LocalNotification& notification, const std::string& identifierKey = {});
  // Where a notification that reaches this installation goes: on the phone
  // the system hands it to the application delegate's callback; here the
  // delegate says so at start-up. Called on the main thread.
  void setRemoteNotificationReceiver(std::function<void(const Json& payload)> receiver) {
    receiver_ = std::move(receiver);
  }

 protected:
  virtual void doRegisterForRemoteNotificationTypes(unsigned types) = 0;
  virtual void doStart(const Json& launchOptions, const std::string& appKey, const std::string& channel,
                       bool apsForProduction, const std::string& advertisingIdentifier) = 0;
  virtual void doRegisterDeviceToken(const QByteArray& deviceToken) = 0;
  virtual void doHandleRemoteNotification(const Json& payload) = 0;
  virtual void doShowLocalNotificationAtFront(const LocalNotification& notification, const std::string& identifierKey) = 0;
  // Hands a notification that arrived to the receiver (main thread).
  void deliverRemoteNotification(const Json& payload) {
    if (receiver_) receiver_(payload);
  }

 private:
  std::function<void(const Json& payload)> receiver_;
};

// A notification's bytes as they arrive from the broker: the JSON object they
// hold, nullopt for anything else (which is dropped).
std::optional<Json> notificationFromBytes(const QByteArray& bytes);

// There is no phone push service on the desktop. The client makes up a
// registration id once, keeps it in the preferences, and "logs in" right after
// start (on the next turn of the scheduler, so observers added just after
// start hear it too). When the configuration names an MQTT broker
// ("push.broker", host:port) it then listens there on its device's topic
// (MqttTopic.h), once the first frame has been drawn and off the main thread, and hands each notification (a JSON
// object) to the receiver; without one it says so once and nothing arrives.
std::unique_ptr<PushClient> makeDesktopPushClient();

}  // namespace outside
