// The instant-messaging part of the application delegate: the client's
// start-up, its login-state notification and the device token.
#include "app/AppDelegate.h"

#include "community/ChatDemoHelper.h"
#include "outside/Clients.h"
#include "outside/InstantMessagingClient.h"
#include "platform/AlertPresenter.h"
#include "platform/Log.h"

#include <QThreadPool>

void AppDelegate::imApplication(const Json& launchOptions, const std::string& appkey,
                                const std::string& apnsCertName, const Json& otherConfig) {
  platform::NotificationCenter::defaultCenter().addObserver(
      this, "loginStateChange", [this](const platform::Notification& n) { loginStateChange(n); });
  const bool sandbox = isSpecifyServer();
  // The options passed in are not used: the chat kit's start-up sets its own.
  outside::ImOptions options;
  options.appKey = appkey;
  options.apnsCertName = apnsCertName;
  options.enableConsoleLog = true;
  options.isSandbox = sandbox;
  outside::Clients::im().initialize(options);
  ChatDemoHelper::shareHelper();
}

void AppDelegate::loginStateChange(const platform::Notification& note) {
  if (!note.object.is_boolean() || !note.object.get<bool>()) return;
  ChatDemoHelper& helper = ChatDemoHelper::shareHelper();
  helper.asyncGroupFromServer();
  helper.asyncConversationFromDB();
  helper.asyncPushOptions();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken) {
  qCInfo(lcApp).noquote() << "Device Token:" << platform::masked(deviceToken.toStdString());
  outside::Clients::push().registerDeviceToken(deviceToken);
  auto* im = &outside::Clients::im();
  QThreadPool::globalInstance()->start([im, deviceToken] { im->bindDeviceToken(deviceToken); });
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const std::string& description) {
  // No translation table ships with the application: the keys are shown as they are.
  platform::AlertPresenter::instance().present(
      platform::AlertRequest{"apns.failToRegisterApns", description, {"ok"}, 0, nullptr});
}
