/*
 * Gives the program a locator from the location module's factory, or, when the module does not
 * load, one that reports the load error through every locate().
 */
#include "platform/LocationModule.h"

#include "platform/Location.h"

#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

class UnavailableLocator final : public Locator {
 public:
  explicit UnavailableLocator(QString why) : why_(std::move(why)) {}
  bool locationServicesEnabled() const override { return false; }
  void locate(QObject* context, std::function<void(const LocateResult&)> done) override {
    QPointer<QObject> guard = context;
    // Answered on a later turn of context's event loop, never inside locate(); the guard drops the
    // answer when context is deleted first.
    QTimer::singleShot(0, context, [guard, done, why = why_] {
      if (guard) done({LocateResult::Outcome::LocationFailed, {}, why});
    });
  }

 private:
  QString why_;
};

}  // namespace

LocationModule::LocationModule(QStringList folders)
    : PluginModule(fileName(), QStringLiteral("location"), QStringLiteral("the device's place cannot be found:"),
                   std::move(folders)) {}

LocationModule& LocationModule::shared() {
  // Built on the first call; later calls share it.
  static LocationModule module(programFolders(QStringLiteral(VELKO_LOCATION_BUILD_DIR)));
  return module;
}

QString LocationModule::fileName() { return QStringLiteral(VELKO_LOCATION_MODULE); }

std::unique_ptr<Locator> LocationModule::createLocator() {
  if (LocatorFactory* factory = load<LocatorFactory>()) return factory->createLocator();
  return std::make_unique<UnavailableLocator>(QStringLiteral("location module not available: ") + errorString());
}

}  // namespace platform
