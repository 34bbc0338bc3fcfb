#pragma once
// Signs Alipay order strings: RSA PKCS #1 v1.5 over SHA-1 with the order-signing
// key, the signature in Base64, percent-escaped so that it can stand inside
// the quotation marks of the signed order string. The key is given as the
// one-line Base64 of a PKCS #8 private key and is turned into PEM text in
// memory for each signature; it is never written anywhere.
#include "money/DataSigner.h"

#include <memory>
#include <string>

class RSADataSigner : public DataSigner {
 public:
  explicit RSADataSigner(std::string privateKey);

  std::string algorithmName() const override { return "RSA"; }
  std::optional<std::string> signString(const std::string& text) const override;

  // PEM text of a one-line key: header, the key's characters without line
  // breaks, a newline after every 79, then a newline and the footer (no
  // newline after it).
  static std::string formatPrivateKey(const std::string& privateKey);
  // Percent-escapes (UTF-8) every character but letters, digits and "-._~".
  static std::string urlEncodedString(const std::string& text);

 private:
  std::string privateKey_;
};

// The signer of order strings for a key (the configuration's "alipay.privateKey").
std::unique_ptr<DataSigner> makeRsaOrderSigner(const std::string& privateKey);
