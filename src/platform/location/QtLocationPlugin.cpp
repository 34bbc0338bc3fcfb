#include "QtLocationPlugin.h"

#include <QGeoPositionInfoSource>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace platform {

namespace {

// The platform's category by name: the module has no share in the program's objects.
Q_LOGGING_CATEGORY(lcLocation, "velko.platform", QtInfoMsg)

// How long one fix may take before the locator answers a failure.
constexpr int kFixTimeoutMs = 15000;

class DesktopLocator final : public Locator {
 public:
  // A position plugin is not a position service: a source that failed or
  // stayed silent through its last request counts as location services off,
  // so the form says location is not available, until a fix comes again.
  // Refused permission is the one failure that leaves them on: the service
  // is there, this program may not use it.
  bool locationServicesEnabled() const override {
    if (*silent_) return false;
    std::unique_ptr<QGeoPositionInfoSource> source(QGeoPositionInfoSource::createDefaultSource(nullptr));
    return source != nullptr;
  }

  void locate(QObject* context, std::function<void(const LocateResult&)> done) override {
    QPointer<QObject> guard = context;
    auto finish = [guard, done](const LocateResult& result) {
      if (guard) done(result);
    };
    QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(context);
    if (!source) {
      QTimer::singleShot(0, context, [finish] {
        finish({LocateResult::Outcome::LocationFailed, {}, QStringLiteral("no position source on this machine")});
      });
      return;
    }
    auto answered = std::make_shared<bool>(false);
    auto refused = std::make_shared<bool>(false);
    auto once = [source, answered, refused, finish, silent = silent_](const LocateResult& result) {
      if (*answered) return;
      *answered = true;
      *silent = result.outcome == LocateResult::Outcome::LocationFailed && !*refused;
      source->stopUpdates();
      source->deleteLater();
      finish(result);
    };
    QObject::connect(source, &QGeoPositionInfoSource::positionUpdated, context, [once](const QGeoPositionInfo& info) {
      qCInfo(lcLocation) << "position fix" << info.isValid();
      // Qt Positioning gives coordinates only; this build has no geocoding
      // service to name the place.
      once({LocateResult::Outcome::GeocodeFailed, {}, QString()});
    });
    QObject::connect(source, &QGeoPositionInfoSource::errorOccurred, context,
                     [once, refused](QGeoPositionInfoSource::Error error) {
                       *refused = error == QGeoPositionInfoSource::AccessError;
                       once({LocateResult::Outcome::LocationFailed, {},
                             QStringLiteral("position source error %1").arg(static_cast<int>(error))});
                     });
    // A source that never answers still ends in a failure.
    QTimer::singleShot(kFixTimeoutMs + 1000, source, [once] {
      once({LocateResult::Outcome::LocationFailed, {}, QStringLiteral("no position within the time allowed")});
    });
    source->requestUpdate(kFixTimeoutMs);
  }

 private:
  std::shared_ptr<bool> silent_ = std::make_shared<bool>(false);
};

}  // namespace

std::unique_ptr<Locator> QtLocationPlugin::createLocator() { return std::make_unique<DesktopLocator>(); }

}  // namespace platform
