#include "service/Envelope.h"

#include "platform/HttpJson.h"
#include "service/Cipher.h"

namespace service {


std::string encryptWithContents(const std::string& text, unsigned type, const std::string& key) {
  const std::string_view in = cipher::untilNul(text);
  if (type == 0) return cipher::base64Encode(cipher::desCbc(in, key, true));
  auto raw = cipher::base64Decode(in);
  if (!raw) return {};
  std::string plain = cipher::desCbc(*raw, key, false);
  plain = std::string(cipher::untilNul(plain));
  if (!json::isValidUtf8(plain)) return {};  // bytes that are not text give no text
  return plain;
}

std::string signatureFor(const std::string& cipherText, const std::string& signingConstant) {
  // The constant's digest is the same for every request: keep the last one.
  thread_local std::string lastConstant;
  thread_local std::string k;
  if (k.empty() || lastConstant != signingConstant) {
    lastConstant = signingConstant;
    k = cipher::md5Hex(cipher::untilNul(signingConstant));
  }
  std::string text(cipher::untilNul(cipherText));
  text += k;
  return cipher::md5Hex(text);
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

ReplyEnvelope openReply(const platform::HttpReply& http, const std::string& envelopeKey) {
  ReplyEnvelope out;
  platform::JsonBody body = platform::decodeJsonBody(http);
  // A top-level array or bare value is no reply envelope; treat it like a body
  // that does not parse rather than hand a half-read reply to a callback.
  if (body.kind == platform::JsonBody::Kind::Failure ||
      (body.kind == platform::JsonBody::Kind::Value && !body.value.is_object())) {
    out.transportFailure = true;
    return out;
  }
  out.rawText = std::move(body.text);
  if (body.kind == platform::JsonBody::Kind::Value) out.reply = std::move(body.value);
  auto data = out.reply.find("Data");
  if (data != out.reply.end() && data->is_string()) {
    out.dataWasText = true;
    out.decipheredData = encryptWithContents(data->get_ref<const std::string&>(), 1, envelopeKey);
    if (!out.decipheredData.empty()) {
      if (auto parsed = json::parse(out.decipheredData)) *data = std::move(*parsed);
    }
  }
  return out;
}

}  // namespace service
