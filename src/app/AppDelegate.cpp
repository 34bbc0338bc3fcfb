/*
 * Runs the application's start-up and receives its global callbacks. didFinishLaunchingWithOptions
 * registers the sharing, WeChat, push and instant-messaging clients, then creates the window and
 * lets chooseVC pick its first screen. It then logs the cached member into chat after the first
 * frame, stores a device identifier, opens a launching notification or address, and finally checks
 * the store's version before answering. Version and push alerts both come back through
 * alertViewClickedButtonAtIndex, told apart by tag, and note() records each start-up step in the
 * event log under "app.".
 */
#include "app/AppDelegate.h"

#include "app/BlockingFetch.h"
#include "app/SingleInstance.h"
#include "outside/Clients.h"
#include "outside/EventLog.h"
#include "outside/InstantMessagingClient.h"
#include "outside/SharingClient.h"
#include "platform/AfterFirstFrame.h"
#include "platform/AlertPresenter.h"
#include "platform/Application.h"
#include "platform/ClippedForLog.h"
#include "platform/Config.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/GuideViewController.h"
#include "shell/MainViewController.h"

#include <QCoreApplication>
#include <QPalette>
#include <QCryptographicHash>
#include <QSysInfo>
#include <QUuid>

namespace {

constexpr int kVersionAlertTag = 1100;

std::string cfg(const char* key) { return platform::Config::current().value(key); }

void note(const std::string& what) { outside::EventLog::shared().append("app." + what); }

}  // namespace

AppDelegate::AppDelegate() { ApplicationDelegate::setShared(this); }

// The shared delegate is cleared only while it is still this object, so a delegate registered
// later is left in place.
AppDelegate::~AppDelegate() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  if (ApplicationDelegate::shared() == this) ApplicationDelegate::setShared(nullptr);
  delete window_.data();
}

bool AppDelegate::didFinishLaunchingWithOptions(const Json& launchOptions) {
  auto& center = platform::NotificationCenter::defaultCenter();
  loadSharingConfig();
  center.addObserver(this, outside::kPushNetworkDidLoginNotification,
                     [this](const platform::Notification&) { pushLoginMessage(); });
  outside::Clients::wechat().registerApp(cfg("wechat.payAppId"));
  auto& push = outside::Clients::push();
  push.registerForRemoteNotificationTypes(outside::RemoteNotificationType::kBadge |
                                          outside::RemoteNotificationType::kSound |
                                          outside::RemoteNotificationType::kAlert);
  push.setRemoteNotificationReceiver([this](const Json& payload) { didReceiveRemoteNotification(payload); });
  push.start(launchOptions, cfg("push.appKey"), "App Store", true);
  center.addObserver(this, outside::kPushNetworkDidLoginNotification,
                     [this](const platform::Notification&) { networkDidLogin(); });
  imApplication(launchOptions, cfg("im.appKey"), "chatdemoui", Json{{"enableConsoleLog", true}});


  window_ = new platform::Window();
  note("window");
  // chooseVC needs window_ set here, since it returns without a screen when there is no window.
  chooseVC();
  QPalette white = window_->palette();
  white.setColor(QPalette::Window, Qt::white);
  window_->setPalette(white);
  window_->setAutoFillBackground(true);
  window_->makeKeyAndVisible();
  // The chat server is reached (and the chat module loaded) once the first
  // screen has been drawn, so neither a slow or absent server nor loading the
  // module holds the window back.
  platform::afterFirstFrame(this, [] {
    // Only a record holding memberId logs in, with its hx_userId and hx_userPwd as the chat
    // credentials.
    if (const Json* record = NetWork::getNetWork().userInfoDic(); record && json::find(*record, "memberId")) {
      // The member stays signed in to the application whatever the answer.
      outside::Clients::im().login(json::stringValue(*record, "hx_userId"), json::stringValue(*record, "hx_userPwd"));
    }
  });
  storeDeviceId();

  // Any non-null options run this even without a notification, in which case a null payload is
  // handed on; the badge and local notifications are cleared either way.
  if (!launchOptions.is_null()) {
    const Json* payload = json::find(launchOptions, "remoteNotification");
    // launching_ is true only around this call, so loadPushDataMessage opens the payload at once
    // instead of alerting.
    launching_ = true;
    loadPushDataMessage(payload ? *payload : Json(nullptr));
    launching_ = false;
    platform::Application::shared().cancelAllLocalNotifications();
    platform::Application::shared().setApplicationIconBadgeNumber(0);
  }
  if (const Json* url = json::find(launchOptions, "url"); url && url->is_string()) {
    const QString address = QString::fromStdString(url->get<std::string>());
    if (SingleInstance::isOneLine(address)) openURL(QUrl(address));
    else qCWarning(lcApp) << "a launch address holding a line break is not an address; refused";
  }

  // The running application's version string is what the store's answer is compared with.
  onCheckVersion(QCoreApplication::applicationVersion().toStdString());
  return true;
}

void AppDelegate::chooseVC() {
  note("chooseVC");
  if (!window_) return;
  // Any stored value under "isfrirstapp", even an empty one, selects the main screen; with none
  // the guide shows.
  if (platform::UserDefaults::standard().stringForKey("isfrirstapp"))
    window_->setRootViewController(new MainViewController());
  else
    window_->setRootViewController(new GuideViewController());
}

platform::ViewController* AppDelegate::getMainViewController() {
  return window_ ? window_->rootViewController() : nullptr;
}

platform::Window* AppDelegate::window() { return window_.data(); }

void AppDelegate::storeDeviceId() {
  // The vendor identifier stays the same on one machine: derive it from the
  // machine's id rather than inventing a new one at each launch.
  const QByteArray machine = QSysInfo::machineUniqueId();
  // Three sources, in order: a name-based UUID from the machine id and a fixed suffix, so the same
  // machine id always gives the same identifier; else the one stored by an earlier launch; else a
  // random UUID. Whichever wins is upper-cased and written back, so a machine-derived id replaces
  // an older random one.
  QString id;
  if (!machine.isEmpty()) {
    id = QUuid::createUuidV5(QUuid("6ba7b811-9dad-11d1-80b4-00c04fd430c8"), machine + "velko").toString(QUuid::WithoutBraces);
  } else if (auto stored = platform::UserDefaults::standard().stringForKey("DeviceID"); stored && !stored->empty()) {
    id = QString::fromStdString(*stored);
  } else {
    id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  }
  platform::UserDefaults::standard().setString("DeviceID", id.toUpper().toStdString());
}

void AppDelegate::loadSharingConfig() {
  using outside::SharePlatform;
  outside::Clients::sharing().registerApp(
      cfg("sharing.appKey"), {SharePlatform::SinaWeibo, SharePlatform::WeChat, SharePlatform::QQ},
      [this](SharePlatform platform, outside::PlatformConnector& connector) {
        // Only QQ and WeChat get a connector here; Weibo is set up only in the configuration
        // callback below.
        if (platform == SharePlatform::QQ) connector.connectQQ();
        if (platform == SharePlatform::WeChat) connector.connectWeChat(this);
      },
      [](SharePlatform platform, outside::PlatformConfiguration& c) {
        switch (platform) {
          case SharePlatform::QQ: c.setupQQ(cfg("qq.appId"), cfg("qq.appKey"), outside::AuthType::Sso); break;
          case SharePlatform::WeChat: c.setupWeChat(cfg("wechat.payAppId"), cfg("wechat.paySecret")); break;
          case SharePlatform::SinaWeibo:
            c.setupSinaWeibo(cfg("weibo.appKey"), cfg("weibo.appSecret"), cfg("weibo.redirectUri"),
                             outside::AuthType::Both);
            break;
          default: break;
        }
      });
}

// This and networkDidLogin answer the same notification, and both store the push registration id
// under "PushToken".
void AppDelegate::pushLoginMessage() {
  const std::string id = outside::Clients::push().registrationID();
  qCInfo(lcApp).noquote() << "zhuce ==" << platform::masked(id);
  platform::UserDefaults::standard().setString("PushToken", id);
}

void AppDelegate::networkDidLogin() {
  platform::UserDefaults::standard().setString("PushToken", outside::Clients::push().registrationID());
}

void AppDelegate::onCheckVersion(const std::string& currentVersion) {
  note("checkVersion");
  // Nothing happens when store.lookupUrl is unset, the fetch gives no body, or results is missing,
  // not an array or empty.
  const std::string lookup = cfg("store.lookupUrl");
  if (lookup.empty()) return;
  const auto body = fetchJsonObjectBlocking(platform::HttpMethod::Post, lookup);
  if (!body) return;
  const Json* results = json::find(*body, "results");
  if (!results || !results->is_array() || results->empty()) return;
  const auto version = json::readString((*results)[0], "version");
  // Only an equal version stays quiet: results[0].version "2.1" against a current "2.0" offers the
  // update, and a missing version offers it too.
  if (version && *version == currentVersion) return;
  platform::AlertPresenter::instance().present(platform::AlertRequest{
      "更新", "有新的版本更新，是否前往更新？", {"关闭", "更新"}, kVersionAlertTag,
      [this](int index) { alertViewClickedButtonAtIndex(kVersionAlertTag, index); }});
}

void AppDelegate::alertViewClickedButtonAtIndex(int tag, int buttonIndex) {
  if (tag == kVersionAlertTag) {
    // Index 1 is "更新" and opens the configured store page; "关闭" does nothing.
    if (buttonIndex == 1) platform::Application::shared().openURL(QUrl(QString::fromStdString(cfg("store.pageUrl"))));
    return;
  }
  // Any other alert of the delegate is the push alert: "去看看" opens the payload shown last.
  if (buttonIndex != 0) vcpushWithPushDic(pushDic);
}

// The badge is cleared both on leaving and on returning; returning also drops scheduled local
// notifications.
void AppDelegate::applicationDidEnterBackground() { platform::Application::shared().setApplicationIconBadgeNumber(0); }

void AppDelegate::applicationWillEnterForeground() {
  platform::Application::shared().setApplicationIconBadgeNumber(0);
  platform::Application::shared().cancelAllLocalNotifications();
}

std::string readablePayload(const Json& payload) {
  // Null and empty containers give an empty string; invalid UTF-8 is replaced rather than
  // throwing, and with ensure_ascii off Chinese text stays readable.
  if (payload.is_null() || payload.empty()) return {};
  return payload.dump(2, ' ', false, nlohmann::detail::error_handler_t::replace);
}

void AppDelegate::didReceiveRemoteNotification(const Json& payload) {
  // The push client sees the payload first; it is then logged, clipped, and routed like a
  // launching one but with launching_ false.
  outside::Clients::push().handleRemoteNotification(payload);
  qCInfo(lcApp).noquote() << "收到通知:" << QString::fromStdString(platform::clippedForLog(readablePayload(payload)));
  loadPushDataMessage(payload);
}

void AppDelegate::didReceiveLocalNotification(const outside::LocalNotification& notification) {
  outside::Clients::push().showLocalNotificationAtFront(notification);
}
