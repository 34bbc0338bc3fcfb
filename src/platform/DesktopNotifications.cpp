#include "platform/DesktopNotifications.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QObject>
#include <QVariantMap>

#include <deque>
#include <unordered_map>

namespace platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// The freedesktop notification service on the session bus. Nothing is
// connected until the first notification; a missing service is asked again
// at most every kRecheckMs, so a burst with no service costs nothing.
class SessionBusNotifications final : public QObject, public DesktopNotifications {
  Q_OBJECT
 public:
  bool notify(const QString& summary, const QString& body, std::function<void()> onActivated) override {
    if (!serviceReachable()) return false;
    // Calls the service has not answered yet are bounded too: past the
    // bound it counts as absent for this one.
    if (inFlight_ >= kMaxInFlight) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << QCoreApplication::applicationName() << quint32(0) << QString() << summary << body
         << QStringList{QStringLiteral("default"), QStringLiteral("去看看")} << QVariantMap() << qint32(-1);
    ++inFlight_;
    auto* watcher = new QDBusPendingCallWatcher(bus().asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, onActivated = std::move(onActivated)](QDBusPendingCallWatcher* w) mutable {
              --inFlight_;
              QDBusPendingReply<quint32> reply = *w;
              w->deleteLater();
              if (reply.isError()) {
                qCWarning(lcPlatform) << "desktop notification not shown:" << reply.error().message();
                reachable_ = false;
                return;
              }
              remember(reply.value(), std::move(onActivated));
            });
    return true;
  }

 private slots:
  void onActionInvoked(quint32 id, const QString& action) {
    if (action != QLatin1String("default")) return;
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return;  // not ours, or one of the oldest, let go
    std::function<void()> activated = std::move(it->second);
    waiting_.erase(it);
    if (activated) activated();
  }
  void onNotificationClosed(quint32 id, quint32) { waiting_.erase(id); }

 private:
  static constexpr int kMaxInFlight = 16;
  static constexpr int kCallTimeoutMs = 5000;
  static constexpr qint64 kRecheckMs = 10000;
  // The service's list may hold more; activating one past this many does nothing.
  static constexpr std::size_t kKept = 32;

  static QDBusConnection bus() { return QDBusConnection::sessionBus(); }

  // Without a session bus address the bus library would try to start a bus
  // of its own; there is none to reach then.
  static bool sessionBusConfigured() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
  }

  bool serviceReachable() {
    if (reachable_) return true;
    if (checked_.isValid() && checked_.elapsed() < kRecheckMs) return false;
    checked_.start();
    if (!sessionBusConfigured() || !bus().isConnected()) return false;
    QDBusConnectionInterface* names = bus().interface();
    reachable_ = names && (names->isServiceRegistered(kService).value() ||
                           names->activatableServiceNames().value().contains(kService));
    if (!reachable_) {
      qCInfo(lcPlatform) << "no desktop notification service";
      return false;
    }
    if (!listening_) {
      listening_ = bus().connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                                 SLOT(onActionInvoked(quint32, QString))) &&
                   bus().connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                                 SLOT(onNotificationClosed(quint32, quint32)));
    }
    return true;
  }

  void remember(quint32 id, std::function<void()> onActivated) {
    waiting_[id] = std::move(onActivated);
    order_.push_back(id);
    while (order_.size() > kKept) {
      const quint32 oldest = order_.front();
      order_.pop_front();
      if (waiting_.erase(oldest)) {
        QDBusMessage close = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                            QStringLiteral("CloseNotification"));
        close << oldest;
        bus().call(close, QDBus::NoBlock);
      }
    }
  }

  bool reachable_ = false;
  bool listening_ = false;
  QElapsedTimer checked_;
  int inFlight_ = 0;
  std::unordered_map<quint32, std::function<void()>> waiting_;
  std::deque<quint32> order_;
};

DesktopNotifications* installedNotifications = nullptr;

}  // namespace

DesktopNotifications& DesktopNotifications::instance() {
  if (installedNotifications) return *installedNotifications;
  // Never destroyed: the bus connection outlives every static.
  static auto* sessionBus = new SessionBusNotifications();
  return *sessionBus;
}

void DesktopNotifications::setInstance(DesktopNotifications* p) { installedNotifications = p; }

}  // namespace platform

#include "DesktopNotifications.moc"
