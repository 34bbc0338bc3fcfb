/*
 * Binds the MQTT module's file name, description and search folders to the generic plugin loader,
 * which loads the factory on demand.
 */
#include "outside/MqttModule.h"

#include "outside/Mqtt.h"

namespace outside {

MqttModule::MqttModule(QStringList folders)
    : PluginModule(fileName(), QStringLiteral("push client (MQTT)"), QStringLiteral("notifications will not arrive:"),
                   std::move(folders)) {}

MqttModule& MqttModule::shared() {
  // A function-local static: it is built on the first call and then shared by every caller.
  static MqttModule module(programFolders(QStringLiteral(VELKO_MQTT_BUILD_DIR)));
  return module;
}

QString MqttModule::fileName() { return QStringLiteral(VELKO_MQTT_MODULE); }

MqttClientFactory* MqttModule::factory() { return load<MqttClientFactory>(); }

}  // namespace outside
