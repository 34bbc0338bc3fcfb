#pragma once
// Finds and loads the module that holds libcrypto's primitives
// (platform/crypto/); see PluginModule for where it is looked for and what
// happens when it cannot be loaded.
#include "platform/PluginModule.h"

#include <functional>

namespace platform {

class CryptoPrimitives;

class CryptoModule : public PluginModule {
 public:
  explicit CryptoModule(QStringList folders);
  // The program's own: next to the executable, then the build's folder.
  static CryptoModule& shared();
  static QString fileName();

  // Loads the module on the first call; null when it cannot be loaded.
  CryptoPrimitives* primitives();

  // Runs call on the main thread once loading has been tried: at once when it
  // has, otherwise once the first frame has been drawn, so that no request
  // sealed before it loads libcrypto. call is dropped when context goes first.
  void whenReady(QObject* context, std::function<void()> call);
};

}  // namespace platform
