#include "service/Envelope.h"

#include "service/Cipher.h"

namespace service {

namespace {
// Drops a trailing partial UTF-8 sequence and rejects invalid UTF-8, so a
// deciphered payload that is not text gives no text.
bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}
}  // namespace

std::string encryptWithContents(const std::string& text, unsigned type, const std::string& key) {
  const std::string_view in = cipher::untilNul(text);
  if (type == 0) return cipher::base64Encode(cipher::desCbc(in, key, true));
  auto raw = cipher::base64Decode(in);
  if (!raw) return {};
  std::string plain = cipher::desCbc(*raw, key, false);
  plain = std::string(cipher::untilNul(plain));
  if (!validUtf8(plain)) return {};
  return plain;
}

std::string signatureFor(const std::string& cipherText, const std::string& signingConstant) {
  const std::string k = cipher::md5Hex(cipher::untilNul(signingConstant));
  return cipher::md5Hex(cipher::untilNul(cipherText + k));
}

RequestEnvelope makeEnvelope(const Json& operation, const std::string& envelopeKey,
                             const std::string& signingConstant) {
  RequestEnvelope env;
  env.cipherText = encryptWithContents(json::dump(operation), 0, envelopeKey);
  env.signature = signatureFor(env.cipherText, signingConstant);
  return env;
}

std::optional<Json> openEnvelope(const RequestEnvelope& env, const std::string& envelopeKey,
                                 const std::string& signingConstant) {
  if (signatureFor(env.cipherText, signingConstant) != env.signature) return std::nullopt;
  const std::string plain = encryptWithContents(env.cipherText, 1, envelopeKey);
  if (plain.empty()) return std::nullopt;
  return json::parse(plain);
}

}  // namespace service
