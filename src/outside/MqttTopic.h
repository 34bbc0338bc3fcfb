#pragma once
// Where notifications travel on the desktop: an MQTT broker named in the
// configuration as "host:port", one topic per device, named by the device's
// push registration id. The development service publishes there; the
// desktop push client subscribes.
#include <optional>
#include <string>

namespace outside::mqtt {

struct BrokerAddress {
  std::string host;
  int port = 1883;
};

// "127.0.0.1:18583" or a bare host; nullopt for "" or a malformed port.
std::optional<BrokerAddress> parseBroker(const std::string& text);
// "velko/push/<registrationId>".
std::string topicFor(const std::string& registrationId);

}  // namespace outside::mqtt
