/*
 * Publishes one payload to every listed device over a fresh MQTT connection for each call. send
 * checks the broker address and the device list, connects, and publishes the JSON text once per
 * registration id with QoS 1. It then runs the client loop until the broker has acknowledged every
 * message or five seconds pass, and answers "" or the reason it stopped.
 */
#include "support/devservice/PushPublisher.h"

#include "outside/MqttTopic.h"

#include <mosquitto.h>

#include <chrono>
#include <mutex>

namespace devservice {

namespace {

// Owns the client for one send, so every early return disconnects and frees it.
struct Connection {
  mosquitto* mosq = nullptr;
  ~Connection() {
    if (mosq) {
      mosquitto_disconnect(mosq);
      mosquitto_destroy(mosq);
    }
  }
};

}  // namespace

std::string PushPublisher::send(const std::vector<std::string>& registrationIds, const Json& payload) const {
  const auto address = outside::mqtt::parseBroker(broker_);
  if (!address) return "no push broker configured (push.broker)";
  if (registrationIds.empty()) return "the member has no device: sign in on the application first";
  static std::once_flag init;
  // The library is initialised once per process, by whichever thread sends first.
  std::call_once(init, [] { mosquitto_lib_init(); });
  Connection c;
  // A null id with a clean session asks the library to pick a random client id.
  c.mosq = mosquitto_new(nullptr, true, nullptr);
  if (!c.mosq) return "cannot make an MQTT client";
  if (mosquitto_connect(c.mosq, address->host.c_str(), address->port, 10) != MOSQ_ERR_SUCCESS)
    return "no broker at " + broker_;
  const std::string text = payload.dump();
  int pending = 0;
  // pending counts messages published but not yet acknowledged. The publish callback decrements it
  // through the user data pointer, which stays valid because the loop only runs while pending is
  // in scope.
  mosquitto_user_data_set(c.mosq, &pending);
  mosquitto_publish_callback_set(c.mosq, [](mosquitto*, void* counter, int) { --*static_cast<int*>(counter); });
  for (const std::string& id : registrationIds) {
    const std::string topic = outside::mqtt::topicFor(id);
    if (mosquitto_publish(c.mosq, nullptr, topic.c_str(), static_cast<int>(text.size()), text.data(), 1, false) !=
        MOSQ_ERR_SUCCESS)
      return "the broker at " + broker_ + " refused the message";
    ++pending;
  }
  // Each loop call waits up to 100 ms, so the deadline is checked about ten times a second.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (pending > 0 && std::chrono::steady_clock::now() < deadline)
    if (mosquitto_loop(c.mosq, 100, 1) != MOSQ_ERR_SUCCESS) return "the broker at " + broker_ + " went away";
  // A timeout with acknowledgements still outstanding is reported even though the broker accepted
  // the publishes themselves.
  return pending > 0 ? "the broker at " + broker_ + " did not confirm the message" : "";
}

}  // namespace devservice
