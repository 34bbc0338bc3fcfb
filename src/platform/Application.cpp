/*
 * Keeps the icon badge count, a tally of notification cancellations and a list of addresses sent
 * to the opener, all in one function-local singleton. The application state comes from Qt unless a
 * test has pinned it, and resetForTesting returns every field to its starting value.
 */
#include "platform/Application.h"

#include "platform/Log.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace platform {

Application& Application::shared() {
  static Application app;
  return app;
}

Application::State Application::applicationState() const {
  // A pinned state wins over Qt's, so tests see the same state whichever window has the focus.
  if (stateOverride_) return *stateOverride_;
  switch (QGuiApplication::applicationState()) {
    case Qt::ApplicationActive: return State::Active;
    case Qt::ApplicationInactive: return State::Inactive;
    // Qt::ApplicationHidden and Qt::ApplicationSuspended both land here as Background.
    default: return State::Background;
  }
}

void Application::setApplicationIconBadgeNumber(int n) {
  badge_ = n;
  qCDebug(lcPlatform) << "badge" << n;
}

void Application::cancelAllLocalNotifications() { ++cancellations_; }

bool Application::openURL(const QUrl& url) {
  // Only web, store and telephone addresses leave the application.
  const QString scheme = url.scheme().toLower();
  if (scheme != "http" && scheme != "https" && scheme != "tel" && scheme != "itms-apps") {
    qCWarning(lcPlatform) << "refusing to open" << url.scheme() << "address";
    return false;
  }
  // Recorded before opening, so openedURLs lists an address even when the opener then reports
  // failure; a refused scheme is never recorded.
  opened_.push_back(url);
  if (opener_) return opener_(url);
  return QDesktopServices::openUrl(url);
}

void Application::resetForTesting() {
  badge_ = 0;
  cancellations_ = 0;
  opened_.clear();
  opener_ = nullptr;
  stateOverride_.reset();
}

}  // namespace platform
