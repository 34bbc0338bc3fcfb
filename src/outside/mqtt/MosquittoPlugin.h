#pragma once
// The MQTT module: libmosquitto's client, subscribed to one topic. It uses
// nothing of the program but outside/Mqtt.h, so it carries no second copy of
// the program's state.
#include "outside/Mqtt.h"

#include <QObject>

namespace outside {

class MosquittoPlugin : public QObject, public MqttClientFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelkoMqttClientFactory_iid)
  Q_INTERFACES(outside::MqttClientFactory)
 public:
  std::unique_ptr<MqttConnection> createConnection(const std::string& topic, MqttEvents events) override;
};

}  // namespace outside
