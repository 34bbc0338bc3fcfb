/*
 * Wraps one libmosquitto client per connection and turns its callbacks into the program's
 * MqttEvents. A successful connect reports connected and subscribes to the one topic at QoS 1. The
 * broker's acknowledgement reports subscribed, and each message passes on its raw payload and
 * length.
 */
#include "MosquittoPlugin.h"

#include <mosquitto.h>

#include <mutex>

namespace outside {

namespace {

class MosquittoConnection final : public MqttConnection {
 public:
  MosquittoConnection(mosquitto* mosq, std::string topic, MqttEvents events)
      : mosq_(mosq), topic_(std::move(topic)), events_(std::move(events)) {
    // The lambdas capture nothing, so each finds this connection through the client's user data.
    mosquitto_user_data_set(mosq_, this);
    mosquitto_connect_callback_set(mosq_, [](mosquitto* m, void* self, int rc) {
      auto* s = static_cast<MosquittoConnection*>(self);
      // A nonzero code is a failed or refused connect, so there is no event and no subscription.
      if (rc != 0) return;
      if (s->events_.connected) s->events_.connected();
      mosquitto_subscribe(m, nullptr, s->topic_.c_str(), 1);
    });
    mosquitto_subscribe_callback_set(mosq_, [](mosquitto*, void* self, int, int, const int*) {
      auto* s = static_cast<MosquittoConnection*>(self);
      if (s->events_.subscribed) s->events_.subscribed();
    });
    mosquitto_message_callback_set(mosq_, [](mosquitto*, void* self, const mosquitto_message* message) {
      auto* s = static_cast<MosquittoConnection*>(self);
      if (s->events_.message) s->events_.message(static_cast<const char*>(message->payload), message->payloadlen);
    });
  }
  ~MosquittoConnection() override { mosquitto_destroy(mosq_); }

  bool connectAsync(const std::string& host, int port, int keepAliveSeconds) override {
    return mosquitto_connect_async(mosq_, host.c_str(), port, keepAliveSeconds) == MOSQ_ERR_SUCCESS;
  }
  // The callbacks run only inside this call, on the caller's thread, and it waits at most millis.
  bool loop(int millis) override { return mosquitto_loop(mosq_, millis, 1) == MOSQ_ERR_SUCCESS; }
  void disconnect() override { mosquitto_disconnect(mosq_); }

 private:
  mosquitto* mosq_;
  std::string topic_;
  MqttEvents events_;
};

}  // namespace

std::unique_ptr<MqttConnection> MosquittoPlugin::createConnection(const std::string& topic, MqttEvents events) {
  static std::once_flag init;
  // The library is initialised once per process, before the first client, even when calls come
  // from several threads.
  std::call_once(init, [] { mosquitto_lib_init(); });
  mosquitto* mosq = mosquitto_new(nullptr, true, nullptr);
  if (!mosq) return nullptr;
  return std::make_unique<MosquittoConnection>(mosq, topic, std::move(events));
}

}  // namespace outside
