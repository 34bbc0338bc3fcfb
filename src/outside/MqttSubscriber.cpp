#include "outside/MqttSubscriber.h"

#include "outside/OutsideLog.h"

#include <QMetaObject>
#include <QString>

#include <mosquitto.h>

#include <chrono>
#include <mutex>

namespace outside {

namespace {

constexpr int kLoopMillis = 200;  // how long stopping may wait
constexpr int kRetrySeconds = 3;

}  // namespace

MqttSubscriber::MqttSubscriber(std::string host, int port, std::string topic, OnMessage onMessage,
                               OnSubscribed onSubscribed)
    : host_(std::move(host)),
      port_(port),
      topic_(std::move(topic)),
      onMessage_(std::move(onMessage)),
      onSubscribed_(std::move(onSubscribed)),
      thread_([this] { run(); }) {}

MqttSubscriber::~MqttSubscriber() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void MqttSubscriber::toMainThread(std::function<void()> call) {
  QMetaObject::invokeMethod(&receiver_, std::move(call), Qt::QueuedConnection);
}

void MqttSubscriber::run() {
  static std::once_flag init;
  std::call_once(init, [] { mosquitto_lib_init(); });
  mosquitto* mosq = mosquitto_new(nullptr, true, this);
  if (!mosq) {
    qCWarning(lcOutside) << "Push: cannot make an MQTT client; notifications will not arrive";
    return;
  }
  mosquitto_connect_callback_set(mosq, [](mosquitto* m, void* self, int rc) {
    auto* s = static_cast<MqttSubscriber*>(self);
    if (rc != 0) return;
    s->answered_ = true;
    mosquitto_subscribe(m, nullptr, s->topic_.c_str(), 1);
  });
  mosquitto_subscribe_callback_set(mosq, [](mosquitto*, void* self, int, int, const int*) {
    auto* s = static_cast<MqttSubscriber*>(self);
    if (s->onSubscribed_) s->toMainThread([s] { s->onSubscribed_(); });
  });
  mosquitto_message_callback_set(mosq, [](mosquitto*, void* self, const mosquitto_message* message) {
    auto* s = static_cast<MqttSubscriber*>(self);
    QByteArray bytes(static_cast<const char*>(message->payload), message->payloadlen);
    s->toMainThread([s, bytes] { s->onMessage_(bytes); });
  });

  // The connection is made without blocking (an address that never answers
  // cannot hold the thread past a loop turn), so stopping stays prompt.
  bool connecting = false, reported = false;
  auto waitToRetry = [this] {
    for (int i = 0; i < kRetrySeconds * 1000 / kLoopMillis && !stopping_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(kLoopMillis));
  };
  auto failed = [&] {
    if (!reported && !answered_)
      qCWarning(lcOutside).noquote() << QStringLiteral("Push: no broker at %1:%2; notifications will not arrive "
                                                       "until it answers")
                                            .arg(QString::fromStdString(host_))
                                            .arg(port_);
    reported = true;
    answered_ = false;
    connecting = false;
    mosquitto_disconnect(mosq);
    waitToRetry();
  };
  while (!stopping_) {
    if (!connecting) {
      if (mosquitto_connect_async(mosq, host_.c_str(), port_, 30) != MOSQ_ERR_SUCCESS) {
        failed();
        continue;
      }
      connecting = true;
    }
    if (mosquitto_loop(mosq, kLoopMillis, 1) != MOSQ_ERR_SUCCESS && !stopping_) failed();
    if (answered_) reported = false;
  }
  mosquitto_disconnect(mosq);
  mosquitto_destroy(mosq);
}

}  // namespace outside
