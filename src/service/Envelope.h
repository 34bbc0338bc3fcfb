#pragma once
// The request envelope: the operation dictionary as compact JSON, enciphered
// and signed. Both the client and the development service use these.
#include "platform/HttpTransport.h"
#include "platform/Json.h"

#include <optional>
#include <string>

namespace service {

struct RequestEnvelope {
  std::string signature;   // md5(cipherText + md5(signingConstant)), lower-case hex
  std::string cipherText;  // Base64 of DES-CBC over the UTF-8 JSON text
};

// Base64 cipher text of a text (type 0) or the plain text of Base64 cipher
// text (type 1). Text ends at its first NUL; a failed decipher gives "".
std::string encryptWithContents(const std::string& text, unsigned type, const std::string& key);

RequestEnvelope makeEnvelope(const Json& operation, const std::string& envelopeKey,
                             const std::string& signingConstant);
std::string signatureFor(const std::string& cipherText, const std::string& signingConstant);

// For the service side: checks the signature and answers the operation
// dictionary, or nullopt when the signature is wrong or the text is not JSON.
std::optional<Json> openEnvelope(const RequestEnvelope& env, const std::string& envelopeKey,
                                 const std::string& signingConstant);

// A reply as the callers see it: the reply object with Data deciphered and
// parsed where it was text that deciphers to JSON, left as received otherwise.
// An HTTP success with an empty body gives an empty object.
struct ReplyEnvelope {
  bool transportFailure = false;  // no usable reply: the member gets the network alert
  Json reply = Json::object();
  std::string rawText;            // the decoded body, for the diagnostic log
  bool dataWasText = false;
  std::string decipheredData;     // "" when Data did not decipher
};
ReplyEnvelope openReply(const platform::HttpReply& http, const std::string& envelopeKey);

}  // namespace service
