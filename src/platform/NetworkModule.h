#pragma once
// Finds and loads the module that speaks HTTP (platform/net/, Qt Network);
// see PluginModule for where it is looked for and what happens when it cannot
// be loaded.
#include "platform/Network.h"
#include "platform/PluginModule.h"

namespace platform {

class NetworkModule : public PluginModule {
 public:
  explicit NetworkModule(QStringList folders);
  // The program's own: next to the executable, then the build's folder.
  static NetworkModule& shared();
  static QString fileName();

  // Loads the module on the first call; null when it cannot be loaded.
  NetworkAccess* access();

  // Sends request through the shared module: at once when it is already
  // loaded, otherwise once the first frame has been drawn, so that no request
  // loads Qt Network before it. Without the module the request fails as on a
  // dead network, never before this returns. With a context, done is dropped
  // once the context is gone.
  void send(QObject* context, NetRequest request, NetDone done);
  // The same, waiting for the answer (loading the module now if need be).
  NetReply sendBlocking(const NetRequest& request, int timeoutMs);

 private:
  // What a request gets without the module: a dead network's failure.
  NetReply noModule() const;
};

}  // namespace platform
