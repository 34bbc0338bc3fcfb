/*
 * Implements the envelope primitives: DES-CBC through the cryptography module's primitives, and
 * Base64 and MD5 hex through QtCore. Each function is stateless and answers an empty string or
 * nullopt rather than throwing, so callers test the result. Callers cut text at its first NUL with
 * untilNul before hashing or enciphering.
 */
#include "service/Cipher.h"

// Single DES is libcrypto's, in the cryptography module loaded after the first
// frame (a request made before it is sealed then); Base64 and MD5 are QtCore's.
#include "platform/Crypto.h"
#include "platform/CryptoModule.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace service::cipher {

// Answers the whole view when it holds no NUL; "ab\0c" gives "ab".
std::string_view untilNul(std::string_view text) {
  auto p = text.find('\0');
  return p == std::string_view::npos ? text : text.substr(0, p);
}

// Answers empty while primitives() is null, the same output as a failed decipher.
std::string desCbc(std::string_view input, std::string_view key8, bool encrypt) {
  platform::CryptoPrimitives* crypto = platform::CryptoModule::shared().primitives();
  return crypto ? crypto->desCbc(input, key8, encrypt) : std::string();
}

std::string base64Encode(std::string_view bytes) {
  return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

// A first pass rejects any character outside the alphabet at once and only notes blanks. A
// filtered copy is made just when blanks were seen.
std::optional<std::string> base64Decode(std::string_view text) {
  auto isAlphabet = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
  };
  auto isBlank = [](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; };
  // Copy only when there are blanks to drop; the service sends one line.
  std::string cleaned;
  std::string_view clean = text;
  bool blanks = false;
  for (char c : text) {
    if (isBlank(c)) blanks = true;
    else if (!isAlphabet(c)) return std::nullopt;
  }
  if (blanks) {
    cleaned.reserve(text.size());
    for (char c : text)
      if (!isBlank(c)) cleaned.push_back(c);
    clean = cleaned;
  }
  // The length is counted after blanks are dropped: "QQ==\n" gives 4 and passes, "QQ=" fails.
  // Empty text answers empty bytes without calling Qt.
  if (clean.size() % 4 != 0) return std::nullopt;
  if (clean.empty()) return std::string();
  // AbortOnBase64DecodingErrors makes malformed input give nullopt instead of partly decoded
  // bytes.
  auto decoded = QByteArray::fromBase64Encoding(
      QByteArray::fromRawData(clean.data(), static_cast<qsizetype>(clean.size())),
      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return decoded.decoded.toStdString();
}

// Hashes the bytes as given, NULs included. toHex writes lower case, so upperCase converts it
// afterwards.
std::string md5Hex(std::string_view bytes, bool upperCase) {
  const QByteArray hex = QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                                  QCryptographicHash::Md5)
                             .toHex();
  return (upperCase ? hex.toUpper() : hex).toStdString();
}

}  // namespace service::cipher
