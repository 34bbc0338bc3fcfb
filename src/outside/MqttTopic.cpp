/*
 * Turns the configured broker text into a host and port, and names the topic for a device.
 */
#include "outside/MqttTopic.h"

#include <charconv>

namespace outside::mqtt {

// Splits at the last colon; without one, the port stays 1883. "h:99999" fails the range check,
// "h:12a" fails because from_chars stops early, and ":80" has an empty host; all three give
// nullopt.
std::optional<BrokerAddress> parseBroker(const std::string& text) {
  if (text.empty()) return std::nullopt;
  BrokerAddress a;
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) {
    a.host = text;
    return a;
  }
  a.host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  int value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (a.host.empty() || error != std::errc() || end != port.data() + port.size() || value <= 0 || value > 65535)
    return std::nullopt;
  a.port = value;
  return a;
}

std::string topicFor(const std::string& registrationId) { return "velko/push/" + registrationId; }

}  // namespace outside::mqtt
