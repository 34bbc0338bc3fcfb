#pragma once
// What the push client's MQTT subscriber asks of libmosquitto. libmosquitto
// (with the TLS libraries behind it) lives in a module of its own that
// MqttModule loads when the first subscriber is made, after the first frame,
// so that a start never waits for it. Only this header is shared between the
// program and the module: keep it free of code.
#include <QtPlugin>

#include <functional>
#include <memory>
#include <string>

namespace outside {

// Called on the thread that turns the connection's loop.
struct MqttEvents {
  std::function<void()> connected;   // the broker took the connection; the topic is asked for
  std::function<void()> subscribed;  // the broker confirmed the subscription
  std::function<void(const char* bytes, int size)> message;
};

// One MQTT client subscribed to one topic, driven by one thread at a time.
class MqttConnection {
 public:
  virtual ~MqttConnection() = default;
  // Starts connecting without waiting for the broker; false when it cannot
  // even start (an unresolvable host, no socket).
  virtual bool connectAsync(const std::string& host, int port, int keepAliveSeconds) = 0;
  // One turn of the network loop, waiting at most `millis`; false when the
  // connection failed or dropped.
  virtual bool loop(int millis) = 0;
  virtual void disconnect() = 0;
};

// The module's entry.
class MqttClientFactory {
 public:
  virtual ~MqttClientFactory() = default;
  // A client that subscribes to `topic` (quality of service 1) each time the
  // broker takes its connection; null when the library cannot make one.
  virtual std::unique_ptr<MqttConnection> createConnection(const std::string& topic, MqttEvents events) = 0;
};

}  // namespace outside

#define VelkoMqttClientFactory_iid "org.velko.MqttClientFactory/1"
Q_DECLARE_INTERFACE(outside::MqttClientFactory, VelkoMqttClientFactory_iid)
