#pragma once
// What the application object of the phone offers beyond windows: the icon
// badge, local notifications, and opening addresses in other applications
// (the store page, a telephone number). On the desktop the badge and the local
// notifications live only in this process; addresses open in the desktop's
// handler. Tests replace the opener to see what would have been opened.
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace platform {

class Application {
 public:
  // Active: the member is looking at the application (its window has the
  // focus); Inactive: it shows but another window has the focus; Background:
  // no window of it shows.
  enum class State { Active, Inactive, Background };

  static Application& shared();

  State applicationState() const;
  // Tests set the state; nullopt reads Qt's again.
  void setApplicationStateForTesting(std::optional<State> state) { stateOverride_ = state; }

  int applicationIconBadgeNumber() const { return badge_; }
  void setApplicationIconBadgeNumber(int n);
  void cancelAllLocalNotifications();
  int localNotificationCancellations() const { return cancellations_; }

  // Opens url outside the application; false when nothing could open it.
  bool openURL(const QUrl& url);
  // Replaces the desktop opener (tests); an empty function restores it.
  void setURLOpener(std::function<bool(const QUrl&)> opener) { opener_ = std::move(opener); }
  const std::vector<QUrl>& openedURLs() const { return opened_; }

  void resetForTesting();

 private:
  int badge_ = 0;
  int cancellations_ = 0;
  std::vector<QUrl> opened_;
  std::function<bool(const QUrl&)> opener_;
  std::optional<State> stateOverride_;
};

}  // namespace platform
