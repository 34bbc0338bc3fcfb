#pragma once
// The module behind the envelope's DES and the order signatures: OpenSSL 3's
// libcrypto. It uses nothing of the program but platform/Crypto.h, so it
// carries no second copy of the platform library's state.
#include "platform/Crypto.h"

#include <QObject>

namespace platform {

class CryptoPlugin : public QObject, public CryptoPrimitives {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelkoCryptoPrimitives_iid)
  Q_INTERFACES(platform::CryptoPrimitives)
 public:
  std::string desCbc(std::string_view input, std::string_view key8, bool encrypt) override;
  std::optional<std::string> signSha1Rsa(std::string_view message, std::string_view pemPrivateKey,
                                         std::string& why) override;
  bool verifySha1Rsa(std::string_view message, std::string_view signature, std::string_view pemPublicKey,
                     std::string& why) override;
};

}  // namespace platform
