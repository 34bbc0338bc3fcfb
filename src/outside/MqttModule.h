#pragma once
// Finds and loads the MQTT module (outside/mqtt/, libmosquitto) the first
// time a subscriber is made; see platform::PluginModule for where it is
// looked for and what happens when it cannot be loaded.
#include "platform/PluginModule.h"

namespace outside {

class MqttClientFactory;

class MqttModule : public platform::PluginModule {
 public:
  // Looks in these folders, in order.
  explicit MqttModule(QStringList folders);
  // The program's own: next to the executable, then the build's folder.
  static MqttModule& shared();
  // The module's file name on this platform.
  static QString fileName();

  // Loads the module on the first call; null when it cannot be loaded.
  // Main thread only.
  MqttClientFactory* factory();
};

}  // namespace outside
