// The push part of the application delegate: a notification of the push
// service opens its screen at once when it came with the launch; while the
// member is looking at the application, after the foreground alert; while
// the window lacks the focus it waits, as in the phone's notification list,
// until the member activates it (or the window has the focus again when the
// desktop has no notification service). A burst keeps no more than that
// list does. Every message but a bill message is marked read first for a
// signed-in member; one of an unknown kind opens nothing.
#include "app/AppDelegate.h"
#include "app/PushPayload.h"

#include "community/CommunityLinks.h"
#include "outside/EventLog.h"
#include "platform/AlertPresenter.h"
#include "platform/Application.h"
#include "platform/DesktopNotifications.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "service/NetWork.h"
#include "shell/MainViewController.h"
#include "shell/VLWebViewController.h"

namespace {

const char* alertText(PushPayload::Type type) {
  switch (type) {
    case PushPayload::Type::System: return "您有一条系统消息";
    case PushPayload::Type::Order: return "您有一条订单消息";
    case PushPayload::Type::Bill: return "您有一条账单消息";
    case PushPayload::Type::Other: break;
  }
  return "";
}

// 1021 for the message a notification names; fire-and-forget.
void markRead(const std::string& memberId, const PushPayload& push) {
  Json request{{"businessType", "1021"}, {"memberId", memberId}};
  if (push.type == PushPayload::Type::System || push.type == PushPayload::Type::Order) {
    request["msgType"] = push.type == PushPayload::Type::System ? "2" : "1";
    if (push.msgId) request["msgId"] = *push.msgId;
  }
  NetWork::getNetWork().startRequestWithParam(request, [](const Json&) {}, nullptr);
}

}  // namespace

void AppDelegate::loadPushDataMessage(const Json& payload) {
  outside::EventLog::shared().append(payload.is_null() ? "app.pushData:none" : "app.pushData");
  const std::optional<PushPayload> push = PushPayload::from(payload);
  if (!push) {
    if (!payload.is_null()) qCInfo(lcApp) << "notification ignored: not a message of the push service";
    return;
  }
  if (launching_) {
    routePush(*push);
    return;
  }
  if (platform::Application::shared().applicationState() != platform::Application::State::Active) {
    keepUntilTapped(*push);
    return;
  }
  pushDic = payload;
  // Only the newest alert opens anything: an older one still showing goes.
  auto& alerts = platform::AlertPresenter::instance();
  const quint64 generation = ++pushAlertGeneration_;
  alerts.dismiss(kPushAlertTag);
  alerts.present(platform::AlertRequest{"提示", alertText(push->type), {"关闭", "去看看"}, kPushAlertTag,
                                        [this, generation](int index) {
                                          if (generation == pushAlertGeneration_)
                                            alertViewClickedButtonAtIndex(kPushAlertTag, index);
                                        }});
  platform::Application::shared().cancelAllLocalNotifications();
  platform::Application::shared().setApplicationIconBadgeNumber(0);
}

void AppDelegate::keepUntilTapped(const PushPayload& push) {
  QPointer<AppDelegate> self(this);
  const bool listed = platform::DesktopNotifications::instance().notify(
      QStringLiteral("提示"), QString::fromUtf8(alertText(push.type)), [self, push] {
        if (!self) return;
        self->bringToFront();
        self->routePush(push);
      });
  if (!listed) pendingPush_ = push;
}

void AppDelegate::applicationDidBecomeActive() {
  if (!pendingPush_) return;
  const PushPayload push = std::move(*pendingPush_);
  pendingPush_.reset();
  routePush(push);
}

void AppDelegate::vcpushWithPushDic(const Json& payload) {
  if (const std::optional<PushPayload> push = PushPayload::from(payload)) routePush(*push);
}

void AppDelegate::routePush(const PushPayload& push) {
  const std::string memberId = NetWork::getNetWork().memberId();
  const bool signedIn = !memberId.empty();
  if (signedIn && push.type != PushPayload::Type::Bill) markRead(memberId, push);

  platform::ViewController* screen = nullptr;
  switch (push.type) {
    case PushPayload::Type::System:
      // Only a web address: anything else would show an empty page.
      if (VLWebViewController::isLoadable(QUrl(QString::fromStdString(push.weburl))))
        screen = links::webPage(QString(), QString::fromStdString(push.weburl));
      break;
    case PushPayload::Type::Order:
      if (signedIn) screen = links::orderDetailOfMessage(QString::fromStdString(push.orderId));
      break;
    case PushPayload::Type::Bill:
      if (signedIn) screen = links::billMessages();
      break;
    case PushPayload::Type::Other:
      break;  // marked read, nothing to open
  }
  if (!screen) return;
  auto* container = dynamic_cast<MainViewController*>(getMainViewController());
  platform::NavigationController* nav = container ? container->mainNav() : nullptr;
  if (!nav) {
    // The first-launch guide is showing: there is no stack to open it on.
    qCInfo(lcApp) << "notification not opened: the guide is showing";
    delete screen;
    return;
  }
  nav->pushViewController(screen, true);
}
