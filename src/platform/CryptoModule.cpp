/*
 * Binds the crypto module's build-time file name to a PluginModule and exposes its
 * CryptoPrimitives through the generic loader. whenReady holds callers back until a load has been
 * attempted.
 */
#include "platform/CryptoModule.h"

#include "platform/Crypto.h"

namespace platform {

CryptoModule::CryptoModule(QStringList folders)
    : PluginModule(fileName(), QStringLiteral("cryptography"),
                   QStringLiteral("no request can be sealed and no order signed:"), std::move(folders)) {}

CryptoModule& CryptoModule::shared() {
  static CryptoModule module(programFolders(QStringLiteral(VELKO_CRYPTO_BUILD_DIR)));
  return module;
}

QString CryptoModule::fileName() { return QStringLiteral(VELKO_CRYPTO_MODULE); }

CryptoPrimitives* CryptoModule::primitives() { return load<CryptoPrimitives>(); }

void CryptoModule::whenReady(QObject* context, std::function<void()> call) {
  // The load is attempted before call runs. call runs whether the load succeeded or not, so it
  // must check primitives() for null.
  afterFirstFrameUnlessTried(context, [this, call = std::move(call)] {
    primitives();
    call();
  });
}

}  // namespace platform
