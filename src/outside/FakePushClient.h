#pragma once
// Scriptable push client for tests: records every call; a test sets the
// registration id and says when the client has logged in.
#include "outside/PushClient.h"

#include <vector>

namespace outside {

class FakePushClient final : public PushClient {
 public:
  struct StartCall {
    Json launchOptions;
    std::string appKey;
    std::string channel;
    bool apsForProduction = false;
    std::string advertisingIdentifier;
  };
  struct LocalCall {
    LocalNotification notification;
    std::string identifierKey;
  };

  std::string registrationID() const override { return registrationId; }

  // Sets the registration id and posts the logged-in notification.
  void logIn(const std::string& id);
  // A notification reaching this installation, as the system would hand it on.
  void arrive(const Json& payload) { deliverRemoteNotification(payload); }

  std::string registrationId;
  std::vector<unsigned> registeredTypes;
  std::vector<StartCall> startCalls;
  std::vector<QByteArray> deviceTokens;
  std::vector<Json> remoteNotifications;
  std::vector<LocalCall> localNotifications;

 protected:
  void doRegisterForRemoteNotificationTypes(unsigned types) override { registeredTypes.push_back(types); }
  void doStart(const Json& launchOptions, const std::string& appKey, const std::string& channel, bool apsForProduction,
               const std::string& advertisingIdentifier) override {
    startCalls.push_back({launchOptions, appKey, channel, apsForProduction, advertisingIdentifier});
  }
  void doRegisterDeviceToken(const QByteArray& deviceToken) override { deviceTokens.push_back(deviceToken); }
  void doHandleRemoteNotification(const Json& payload) override { remoteNotifications.push_back(payload); }
  void doShowLocalNotificationAtFront(const LocalNotification& notification, const std::string& identifierKey) override {
    localNotifications.push_back({notification, identifierKey});
  }
};

}  // namespace outside
