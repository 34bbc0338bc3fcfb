#include "money/RSADataVerifier.h"

#include "money/RsaCrypto.h"

RSADataVerifier::RSADataVerifier(std::string publicKey) : publicKey_(std::move(publicKey)) {}

std::string RSADataVerifier::formatPublicKey(const std::string& publicKey) {
  return pemText("-----BEGIN PUBLIC KEY-----", publicKey, 76, "-----END PUBLIC KEY-----") + "\n";
}

bool RSADataVerifier::verifyString(const std::string& text, const std::string& signBase64) const {
  return verifySignedStringWithKey(text, signBase64, formatPublicKey(publicKey_));
}
