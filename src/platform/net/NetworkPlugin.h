#pragma once
// The module behind every HTTP request: Qt Network's access manager with the
// size bound and deadline each request asks for. It uses nothing of the
// program but platform/Network.h, so it carries no second copy of the
// platform library's state.
#include "platform/Network.h"

#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

class NetworkPlugin : public QObject, public NetworkAccess {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelkoNetworkAccess_iid)
  Q_INTERFACES(platform::NetworkAccess)
 public:
  void send(const NetRequest& request, QObject* context, NetDone done) override;
  NetReply sendBlocking(const NetRequest& request, int timeoutMs) override;
  bool online() override;

 private:
  QNetworkReply* start(const NetRequest& request);
  // A manager must not outlive the application object: it goes with it.
  QPointer<QNetworkAccessManager> manager_;
};

}  // namespace platform
