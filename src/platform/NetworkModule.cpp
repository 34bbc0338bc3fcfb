/*
 * Loads the HTTP module on demand and routes requests to it. send wraps the request in a step that
 * afterFirstFrameUnlessTried runs later, keeping the context behind a guarded pointer, while
 * sendBlocking loads the module at once. Without the module, every reply carries the loader's
 * errorString.
 */
#include "platform/NetworkModule.h"

#include "platform/Network.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace platform {

NetworkModule::NetworkModule(QStringList folders)
    : PluginModule(fileName(), QStringLiteral("network"), QStringLiteral("every request fails:"), std::move(folders)) {}

NetworkModule& NetworkModule::shared() {
  static NetworkModule module(programFolders(QStringLiteral(VELKO_NET_BUILD_DIR)));
  return module;
}

QString NetworkModule::fileName() { return QStringLiteral(VELKO_NET_MODULE); }

NetworkAccess* NetworkModule::access() { return load<NetworkAccess>(); }

void NetworkModule::send(QObject* context, NetRequest request, NetDone done) {
  // hadContext tells a context that was given and has since died apart from no context at all;
  // only the first case drops the request.
  auto go = [this, context = QPointer<QObject>(context), hadContext = context != nullptr, request = std::move(request),
             done = std::move(done)] {
    if (hadContext && !context) return;
    if (NetworkAccess* network = access()) return network->send(request, context, done);
    // The failure is posted with a zero-delay timer, so done runs later from the event loop. With
    // the context as the timer's receiver, the call is dropped if the context dies first.
    QTimer::singleShot(0, context ? context.data() : QCoreApplication::instance(), [done, dead = noModule()] {
      if (done) done(dead);
    });
  };
  afterFirstFrameUnlessTried(context ? context : QCoreApplication::instance(), std::move(go));
}

NetReply NetworkModule::sendBlocking(const NetRequest& request, int timeoutMs) {
  if (NetworkAccess* network = access()) return network->sendBlocking(request, timeoutMs);
  return noModule();
}

NetReply NetworkModule::noModule() const {
  NetReply dead;
  dead.error = QStringLiteral("no network module: ") + errorString();
  return dead;
}

}  // namespace platform
