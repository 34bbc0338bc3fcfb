#pragma once
// Listens on one MQTT topic of a broker (libmosquitto, in the module
// MqttModule loads with the first subscriber) on a thread of its own, so
// that connecting never holds the main thread: each message's bytes are
// handed to the main thread. Without a broker at the address it says so
// once and keeps trying every few seconds; a dropped connection is made
// again the same way. Stops (within a fraction of a second) when destroyed.
// Without the module it listens to nothing (the log says why).
#include <QByteArray>
#include <QObject>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace outside {

class MqttClientFactory;
class MqttModule;

class MqttSubscriber {
 public:
  using OnMessage = std::function<void(const QByteArray& payload)>;
  // Main thread: the subscription stands (also after a reconnection).
  using OnSubscribed = std::function<void()>;

  // The module is the program's own unless one is given.
  MqttSubscriber(std::string host, int port, std::string topic, OnMessage onMessage, OnSubscribed onSubscribed = {},
                 MqttModule* module = nullptr);
  ~MqttSubscriber();
  MqttSubscriber(const MqttSubscriber&) = delete;
  MqttSubscriber& operator=(const MqttSubscriber&) = delete;

 private:
  void run(MqttClientFactory& factory);
  void toMainThread(std::function<void()> call);

  std::string host_;
  int port_;
  std::string topic_;
  OnMessage onMessage_;
  OnSubscribed onSubscribed_;
  QObject receiver_;  // lives on the main thread; calls are queued to it
  std::atomic<bool> stopping_{false};
  bool answered_ = false;  // the broker accepted the connection (the thread's own)
  std::thread thread_;
};

}  // namespace outside
