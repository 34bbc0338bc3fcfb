#pragma once
// The application delegate: starts the outside clients in their fixed order,
// logs the cached member into instant messaging, creates the window with the
// first-launch guide or the root container, records the device identifier,
// hands a launching notification on, and checks the store for a newer
// version. It also receives the application-wide callbacks (state changes,
// device token, notifications, incoming addresses and the payment and sign-in
// answers they carry).
#include "app/PushPayload.h"
#include "outside/PushClient.h"
#include "outside/WeChatClient.h"
#include "outside/WeiboClient.h"
#include "platform/Json.h"
#include "platform/NotificationCenter.h"
#include "shell/ApplicationDelegate.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Window;
}

class AppDelegate : public QObject,
                    public ApplicationDelegate,
                    public outside::WeChatDelegate,
                    public outside::WeiboDelegate {
  Q_OBJECT
 public:
  AppDelegate();
  ~AppDelegate() override;

  // Start-up; launchOptions is null for a plain launch, or an object that may
  // hold "remoteNotification" (the payload that launched the application)
  // and "url". Answers true.
  bool didFinishLaunchingWithOptions(const Json& launchOptions);

  void chooseVC() override;
  platform::ViewController* getMainViewController() override;
  platform::Window* window() override;

  void loadSharingConfig();
  // The store's version lookup; a different version offers the update.
  void onCheckVersion(const std::string& currentVersion);
  void alertViewClickedButtonAtIndex(int tag, int buttonIndex);
  void pushLoginMessage();
  void networkDidLogin();

  // --- instant messaging (AppDelegateMessaging.cpp) ---
  void imApplication(const Json& launchOptions, const std::string& appkey, const std::string& apnsCertName,
                     const Json& otherConfig);
  bool isSpecifyServer();  // AppDelegateMessagingDebug.cpp
  void loginStateChange(const platform::Notification& note);
  void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken);
  void didFailToRegisterForRemoteNotificationsWithError(const std::string& description);

  // --- application state and notifications ---
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  // The window has the focus again: a notification kept while it lacked it
  // (no desktop notification service took it) opens now.
  void applicationDidBecomeActive();
  void didReceiveRemoteNotification(const Json& payload);
  void didReceiveLocalNotification(const outside::LocalNotification& notification);
  // --- push notifications (AppDelegatePush.cpp) ---
  // A notification's payload (null when there is none): opened at once when
  // it came with the launch; after the foreground alert while the member
  // looks at the application; otherwise it waits in the desktop's
  // notification list until the member activates it, or, with no
  // notification service, the newest waits until the window has the focus
  // again.
  void loadPushDataMessage(const Json& payload);
  // Marks it read (a signed-in member's system or order message) and opens its screen.
  void vcpushWithPushDic(const Json& payload);
  static constexpr int kPushAlertTag = 1101;

  // --- incoming addresses (AppDelegateURL.cpp) ---
  // An address handed to the application (the command line, a second launch,
  // the desktop's scheme handler). Return addresses of Weibo and WeChat go to
  // their clients, Alipay's (host "safepay") to paymentResultHandlerOptions;
  // anything else is answered true and changes nothing.
  bool openURL(const QUrl& url);
  // A message from a later launch (through SingleInstance): the window comes
  // to the front and an address is sorted as openURL does, once no blocking
  // fetch waits (a token exchange may be waiting for an earlier one), one
  // after another. An address of more than one line is refused.
  void openFromLaterLaunch(const QString& message);
  // Shows the window above the others, restored if it was minimised.
  void bringToFront();
  // The same sorting for platforms that also name the sending application;
  // Alipay's results go to paymentResultHandler.
  bool openURL(const QUrl& url, const std::string& sourceApplication, const Json& annotation);
  // The oldest entry: hands the address to the WeChat client with the shared
  // WeChat response manager as receiver; answers the client's result.
  bool handleOpenURL(const QUrl& url);
  // Answers of the WeChat client: a sign-in exchanges its code for the
  // member's open id and posts "wxauthcallback"; a payment made posts
  // "alicallback" then "success".
  void onResp(const outside::WeChatResponse& response) override;
  // Alipay results: "9000" posts "success" then "alicallback" with the result.
  void paymentResultHandler(const Json& result);
  // The same, and the result text must also report success="true".
  void paymentResultHandlerOptions(const Json& result);

  // The last payload shown in the foreground alert.
  Json pushDic;

 private:
  using AlipayResultHandler = void (AppDelegate::*)(const Json&);
  bool sortIncomingURL(const QUrl& url, AlipayResultHandler alipayHandler);
  void exchangeWeChatCode(const outside::WeChatResponse& response);
  void storeDeviceId();
  void keepUntilTapped(const PushPayload& push);
  void routePush(const PushPayload& push);
  QPointer<platform::Window> window_;
  // Start-up runs as the phone's inactive state: a launching notification opens at once.
  bool launching_ = false;
  quint64 pushAlertGeneration_ = 0;
  // The newest notification that arrived unfocused with no notification
  // service to hold it; older ones are let go.
  std::optional<PushPayload> pendingPush_;
};

// The readable form of a payload for the log: its JSON with the Unicode
// characters written as themselves ("" for an empty payload).
std::string readablePayload(const Json& payload);
