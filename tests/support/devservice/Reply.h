#pragma once
// What the local service answers: a reply object as the real service writes
// it, and the ways a misbehaving service spoils that answer on the wire.
#include "platform/Json.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace devservice {

struct FixtureError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One reply object. A key left empty (nullopt) is not sent at all; a key set
// to Json(nullptr) is sent as null. Result may be a number or a text.
struct Reply {
  std::optional<Json> result = Json(1);
  std::optional<Json> msg = Json("");
  // The payload: sent as "Data", the compact JSON text enciphered with the
  // envelope key, as the real service does.
  std::optional<Json> data;
  // Sent as "Data" exactly as given (wins over data): for payloads that do
  // not decipher, null or non-text Data.
  std::optional<Json> rawData;

  static Reply success(Json payload);
  static Reply success();  // Result 1 and no Data
  static Reply failure(std::string message);

  // Adjust one key: Reply::success(member).withResult("1"),
  // Reply::failure("").withMsg(nullptr), Reply::success().withRawData("x").
  Reply withResult(std::optional<Json> v) const;
  Reply withMsg(std::optional<Json> v) const;
  Reply withData(std::optional<Json> v) const;
  Reply withRawData(std::optional<Json> v) const;

  // The fixture form: {"Result": .., "Msg": .., "Data": <payload>, "RawData": ..};
  // a key missing there is not sent. Throws FixtureError when not an object.
  static Reply fromJson(const Json& entry);

  // The reply object as sent. Every "{baseUrl}" inside a payload text becomes
  // baseUrl, so fixtures can point at the service whatever its port.
  Json toEnvelope(const std::string& envelopeKey, const std::string& baseUrl = "") const;
};

// value with every "{baseUrl}" inside its texts replaced by baseUrl.
Json withBaseUrl(const Json& value, const std::string& baseUrl);

enum class Misbehaviour {
  None,
  EmptyBody,              // 200, JSON content type, no body at all
  EmptyUnacceptedBody,    // 200, no body at all, labelled application/octet-stream
  SingleSpace,            // 200, JSON content type, the body " "
  RawLineBreaks,          // the reply broken over lines, with "\n", "\r", "\t" raw inside its strings
  NotJson,                // 200, JSON content type, a text that is not JSON
  HtmlContentType,        // the reply, labelled text/html
  PlainContentType,       // the reply, labelled text/plain
  UnacceptedContentType,  // the reply, labelled application/octet-stream
  ServerError,            // status 500 with a reply-like JSON body
  NoAnswer,               // holds the request (see DevService::setHoldDuration), then answers normally
  Trickle,                // sends a space every tenth of a second for the hold duration, then the reply
};

const char* toString(Misbehaviour m);

// A ready HTTP answer.
struct WireAnswer {
  int status = 200;
  std::string contentType;
  std::string body;
};

inline constexpr const char* kJsonContentType = "application/json; charset=utf-8";

// The well-formed answer carrying a reply object.
WireAnswer jsonAnswer(const Json& replyObject);
// The answer spoiled as m says (NoAnswer, Trickle and None give the
// well-formed one: holding and trickling are the server's business).
WireAnswer spoil(const WireAnswer& good, const Json& replyObject, Misbehaviour m);

// Pretty-printed JSON whose \n, \r and \t escapes inside strings are written
// as the raw characters.
std::string withRawLineBreaks(const Json& value);

}  // namespace devservice
