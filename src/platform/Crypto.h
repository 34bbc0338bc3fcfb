#pragma once
// What the program asks of OpenSSL's libcrypto: the request envelope's single
// DES and the payment order's RSA signatures. It lives in a module of its own
// that CryptoModule loads after the first frame (or when first needed), so
// that start-up never loads libcrypto. Only this header is shared between the
// program and the module: keep it free of code.
#include <QtPlugin>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The module's entry.
class CryptoPrimitives {
 public:
  virtual ~CryptoPrimitives() = default;
  // Single DES in CBC mode with PKCS #7 padding, the 8-byte key doubling as
  // the IV. Answers the bytes the cipher wrote: empty when deciphering fails
  // (bad length or padding).
  virtual std::string desCbc(std::string_view input, std::string_view key8, bool encrypt) = 0;
  // RSA PKCS #1 v1.5 over SHA-1 with a PEM private key; nullopt when the key
  // cannot be read, is not RSA or fails its consistency check, or the signing
  // fails, with why saying which (never the key).
  virtual std::optional<std::string> signSha1Rsa(std::string_view message, std::string_view pemPrivateKey,
                                                 std::string& why) = 0;
  // True exactly when signature is a valid signature of message under the PEM
  // public key; why is set when the key cannot be read.
  virtual bool verifySha1Rsa(std::string_view message, std::string_view signature, std::string_view pemPublicKey,
                             std::string& why) = 0;
};

}  // namespace platform

#define VelkoCryptoPrimitives_iid "org.velko.CryptoPrimitives/1"
Q_DECLARE_INTERFACE(platform::CryptoPrimitives, VelkoCryptoPrimitives_iid)
