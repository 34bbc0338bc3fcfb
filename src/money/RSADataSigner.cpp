#include "money/RSADataSigner.h"

#include "money/RsaCrypto.h"

#include <QByteArray>
#include <QUrl>

RSADataSigner::RSADataSigner(std::string privateKey) : privateKey_(std::move(privateKey)) {}

std::string RSADataSigner::formatPrivateKey(const std::string& privateKey) {
  return pemText("-----BEGIN PRIVATE KEY-----", privateKey, 79, "-----END PRIVATE KEY-----");
}

std::string RSADataSigner::urlEncodedString(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

std::optional<std::string> RSADataSigner::signString(const std::string& text) const {
  // The bytes up to a NUL character, as a C string of the text would give.
  const std::string message = text.substr(0, text.find('\0'));
  const std::optional<std::string> signature = signSha1RsaWithKey(message, formatPrivateKey(privateKey_));
  if (!signature) return std::nullopt;
  return urlEncodedString(base64StringFromData(*signature));
}

std::unique_ptr<DataSigner> makeRsaOrderSigner(const std::string& privateKey) {
  return std::make_unique<RSADataSigner>(privateKey);
}
