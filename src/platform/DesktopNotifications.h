#pragma once
// The desktop's notification list, where a notification waits until the
// member activates it (as the phone's system list keeps a notification until
// it is tapped). The default one speaks to the freedesktop notification
// service over the session bus, connecting only when first asked; tests
// install a recording one.
#include "platform/ScopedInstance.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace platform {

class DesktopNotifications {
 public:
  virtual ~DesktopNotifications() = default;
  // Shows summary and body with a default action; onActivated runs (on the
  // main thread) if the member activates it. False when no notification
  // service takes it: the caller keeps it itself.
  virtual bool notify(const QString& summary, const QString& body, std::function<void()> onActivated) = 0;

  static DesktopNotifications& instance();
  // Installs p (not owned); nullptr restores the session-bus one.
  static void setInstance(DesktopNotifications* p);
};

// A notification service in the test's hand: records what it is given, or
// refuses everything while unavailable.
class RecordingDesktopNotifications final : public DesktopNotifications {
 public:
  struct Shown {
    QString summary;
    QString body;
    std::function<void()> onActivated;
  };
  bool notify(const QString& summary, const QString& body, std::function<void()> onActivated) override {
    if (!available) return false;
    shown.push_back({summary, body, std::move(onActivated)});
    return true;
  }
  // The member activates the notification at that position.
  void activate(std::size_t index) {
    if (index < shown.size() && shown[index].onActivated) shown[index].onActivated();
  }
  bool available = true;
  std::vector<Shown> shown;
};

using ScopedDesktopNotifications = ScopedInstance<DesktopNotifications>;

}  // namespace platform
