#pragma once
// The push-notification client: started once with the launch options and the
// service's application key, it logs in to its service and then posts
// kPushNetworkDidLoginNotification through platform::NotificationCenter; from
// then on registrationID() is the id under which the service reaches this
// installation. It also takes the device token, sees every remote
// notification first and shows local notifications in the foreground.
#include "platform/Json.h"

#include <QByteArray>

#include <memory>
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

 protected:
  virtual void doRegisterForRemoteNotificationTypes(unsigned types) = 0;
  virtual void doStart(const Json& launchOptions, const std::string& appKey, const std::string& channel,
                       bool apsForProduction, const std::string& advertisingIdentifier) = 0;
  virtual void doRegisterDeviceToken(const QByteArray& deviceToken) = 0;
  virtual void doHandleRemoteNotification(const Json& payload) = 0;
  virtual void doShowLocalNotificationAtFront(const LocalNotification& notification, const std::string& identifierKey) = 0;
};

// There is no push service for this platform. The client makes up a
// registration id once, keeps it in the preferences, and "logs in" right after
// start (on the next turn of the scheduler, so observers added just after
// start hear it too). Notifications are only logged.
std::unique_ptr<PushClient> makeDesktopPushClient();

}  // namespace outside
