/*
 * Picks the process-wide locator and implements the test locator, which holds one pending answer
 * until answer() is called.
 */
#include "platform/Locator.h"

#include "platform/LocationModule.h"

namespace platform {

namespace {

Locator* installedLocator = nullptr;

}  // namespace

Locator& Locator::instance() {
  if (installedLocator) return *installedLocator;
  // Made on the first call with nothing installed, so the module loads only then.
  static const std::unique_ptr<Locator> desktop = LocationModule::shared().createLocator();
  return *desktop;
}

void Locator::setInstance(Locator* l) { installedLocator = l; }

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
