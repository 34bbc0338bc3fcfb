#pragma once
// Checks an RSA PKCS #1 v1.5 / SHA-1 signature (Base64) of a text with a public
// key given as the one-line Base64 of its SubjectPublicKeyInfo. The PEM text is
// made and read in memory.
#include "money/DataSigner.h"

#include <string>

class RSADataVerifier : public DataVerifier {
 public:
  explicit RSADataVerifier(std::string publicKey);

  std::string algorithmName() const override { return "RSA"; }
  bool verifyString(const std::string& text, const std::string& signBase64) const override;

  // PEM text of a one-line key: header, the key's characters without line
  // breaks, a newline after every 76, then a newline, the footer and a newline.
  static std::string formatPublicKey(const std::string& publicKey);

 private:
  std::string publicKey_;
};
