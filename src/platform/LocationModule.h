#pragma once
// Finds and loads the location module (platform/location/, Qt Positioning)
// the first time the device's place is asked for; see PluginModule for where
// it is looked for and what happens when it cannot be loaded.
#include "platform/PluginModule.h"

#include <memory>

namespace platform {

class Locator;

class LocationModule : public PluginModule {
 public:
  // Looks in these folders, in order.
  explicit LocationModule(QStringList folders);
  // The program's own: next to the executable, then the build's folder.
  static LocationModule& shared();
  // The module's file name on this platform.
  static QString fileName();

  // The module's desktop locator; without the module, one whose location
  // services are off and whose every locate() fails, saying why.
  std::unique_ptr<Locator> createLocator();
};

}  // namespace platform
