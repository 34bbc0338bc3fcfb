#include "money/RsaCrypto.h"

#include "platform/Crypto.h"
#include "platform/CryptoModule.h"
#include "platform/Log.h"
#include "service/Cipher.h"

namespace {

// Where libcrypto is: the cryptography module, loaded with the first use.
platform::CryptoPrimitives* crypto(const char* what) {
  platform::CryptoPrimitives* primitives = platform::CryptoModule::shared().primitives();
  if (!primitives) qCWarning(lcApp) << what << "error : the cryptography module is not available";
  return primitives;
}

}  // namespace

std::optional<std::string> signSha1RsaWithKey(std::string_view message, std::string_view pemPrivateKey) {
  platform::CryptoPrimitives* primitives = crypto("rsa_sign");
  if (!primitives) return std::nullopt;
  std::string why;
  std::optional<std::string> signature = primitives->signSha1Rsa(message, pemPrivateKey, why);
  if (!signature) qCWarning(lcApp).noquote() << QString::fromStdString(why);
  return signature;
}

bool verifySha1RsaWithKey(std::string_view message, std::string_view signature, std::string_view pemPublicKey) {
  platform::CryptoPrimitives* primitives = crypto("rsa_verify");
  if (!primitives) return false;
  std::string why;
  const bool valid = primitives->verifySha1Rsa(message, signature, pemPublicKey, why);
  if (!why.empty()) qCWarning(lcApp).noquote() << QString::fromStdString(why);
  return valid;
}

bool verifySignedStringWithKey(std::string_view text, std::string_view signatureBase64, std::string_view pemPublicKey) {
  const std::optional<std::string> signature = dataFromSignatureBase64(signatureBase64);
  return signature && verifySha1RsaWithKey(text, *signature, pemPublicKey);
}

std::string pemText(const std::string& header, const std::string& oneLineKey, int width, const std::string& footer) {
  std::string out = header + "\n";
  int copied = 0;
  for (char c : oneLineKey) {
    if (c == '\r' || c == '\n') continue;
    out += c;
    if (++copied % width == 0) out += '\n';
  }
  return out + "\n" + footer;
}

std::string base64StringFromData(std::string_view bytes) { return service::cipher::base64Encode(bytes); }

std::optional<std::string> dataFromSignatureBase64(std::string_view text) { return service::cipher::base64Decode(text); }
