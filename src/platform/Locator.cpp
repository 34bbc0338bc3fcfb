#include "platform/Locator.h"

#include "platform/Log.h"

#include <QGeoPositionInfoSource>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

// How long one fix may take before the locator answers a failure.
constexpr int kFixTimeoutMs = 15000;

class DesktopLocator final : public Locator {
 public:
  bool locationServicesEnabled() const override {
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
    auto once = [source, answered, finish](const LocateResult& result) {
      if (*answered) return;
      *answered = true;
      source->stopUpdates();
      source->deleteLater();
      finish(result);
    };
    QObject::connect(source, &QGeoPositionInfoSource::positionUpdated, context, [once](const QGeoPositionInfo& info) {
      qCInfo(lcPlatform) << "position fix" << info.isValid();
      // Qt Positioning gives coordinates only; this build has no geocoding
      // service to name the place.
      once({LocateResult::Outcome::GeocodeFailed, {}, QString()});
    });
    QObject::connect(source, &QGeoPositionInfoSource::errorOccurred, context,
                     [once](QGeoPositionInfoSource::Error error) {
                       once({LocateResult::Outcome::LocationFailed, {},
                             QStringLiteral("position source error %1").arg(static_cast<int>(error))});
                     });
    // A source that never answers still ends in a failure.
    QTimer::singleShot(kFixTimeoutMs + 1000, source, [once] {
      once({LocateResult::Outcome::LocationFailed, {}, QStringLiteral("no position within the time allowed")});
    });
    source->requestUpdate(kFixTimeoutMs);
  }
};

Locator* installed = nullptr;

}  // namespace

Locator& Locator::instance() {
  static DesktopLocator desktop;
  return installed ? *installed : desktop;
}

void Locator::setInstance(Locator* l) { installed = l; }

void FakeLocator::locate(QObject* context, std::function<void(const LocateResult&)> done) {
  context_ = context;
  done_ = std::move(done);
}

bool FakeLocator::answer(const LocateResult& result) {
  if (!done_) return false;
  auto done = std::move(done_);
  done_ = nullptr;
  if (context_) done(result);
  return true;
}

}  // namespace platform
