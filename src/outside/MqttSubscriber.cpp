/*
 * Runs one MQTT subscription on its own thread. The constructor loads the factory on the main
 * thread and starts run, which connects, turns the loop and retries until the destructor sets
 * stopping_ and joins. Callbacks reach the main thread through calls queued to receiver_.
 */
#include "outside/MqttSubscriber.h"

#include "outside/Mqtt.h"
#include "outside/MqttModule.h"
#include "outside/OutsideLog.h"

#include <QMetaObject>
#include <QString>

#include <chrono>

namespace outside {

namespace {

// Bounds each loop turn and each retry sleep, so stopping_ is noticed within about 200 ms.
constexpr int kLoopMillis = 200;  // how long stopping may wait
constexpr int kRetrySeconds = 3;
constexpr int kKeepAliveSeconds = 30;

}  // namespace

MqttSubscriber::MqttSubscriber(std::string host, int port, std::string topic, OnMessage onMessage,
                               OnSubscribed onSubscribed, MqttModule* module)
    : host_(std::move(host)),
      port_(port),
      topic_(std::move(topic)),
      onMessage_(std::move(onMessage)),
      onSubscribed_(std::move(onSubscribed)) {
  // Loaded here, on the main thread; without it the module's loader has said
  // why in the log and nothing listens.
  MqttClientFactory* factory = (module ? *module : MqttModule::shared()).factory();
  if (!factory) return;
  thread_ = std::thread([this, factory] { run(*factory); });
}

MqttSubscriber::~MqttSubscriber() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void MqttSubscriber::toMainThread(std::function<void()> call) {
  // The call is queued to receiver_, so it runs on the main thread on a later event-loop turn.
  QMetaObject::invokeMethod(&receiver_, std::move(call), Qt::QueuedConnection);
}

void MqttSubscriber::run(MqttClientFactory& factory) {
  MqttEvents events;
  events.connected = [this] { answered_ = true; };
  events.subscribed = [this] {
    if (onSubscribed_) toMainThread([this] { onSubscribed_(); });
  };
  events.message = [this](const char* bytes, int size) {
    QByteArray payload(bytes, size);
    toMainThread([this, payload] { onMessage_(payload); });
  };
  const std::unique_ptr<MqttConnection> client = factory.createConnection(topic_, std::move(events));
  if (!client) {
    qCWarning(lcOutside) << "Push: cannot make an MQTT client; notifications will not arrive";
    return;
  }

  // The connection is made without blocking (an address that never answers
  // cannot hold the thread past a loop turn), so stopping stays prompt.
  bool connecting = false, reported = false;
  auto waitToRetry = [this] {
    // At 3 s and 200 ms this is 15 sleeps; stopping_ is checked before each one, which ends the
    // wait early.
    for (int i = 0; i < kRetrySeconds * 1000 / kLoopMillis && !stopping_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(kLoopMillis));
  };
  auto failed = [&] {
    // Warns only if the broker never took the connection, and only once per run of failures:
    // reported stays set until a connection is accepted again.
    if (!reported && !answered_)
      qCWarning(lcOutside).noquote() << QStringLiteral("Push: no broker at %1:%2; notifications will not arrive "
                                                       "until it answers")
                                            .arg(QString::fromStdString(host_))
                                            .arg(port_);
    reported = true;
    answered_ = false;
    connecting = false;
    client->disconnect();
    waitToRetry();
  };
  while (!stopping_) {
    if (!connecting) {
      if (!client->connectAsync(host_, port_, kKeepAliveSeconds)) {
        failed();
        continue;
      }
      connecting = true;
    }
    // A drop seen while stopping is not treated as a failure, so no warning or retry wait delays
    // the shutdown.
    if (!client->loop(kLoopMillis) && !stopping_) failed();
    if (answered_) reported = false;
  }
  // Leaves the broker before the thread ends, whether or not a connection stood.
  client->disconnect();
}

}  // namespace outside
