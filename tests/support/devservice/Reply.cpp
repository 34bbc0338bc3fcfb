/*
 * Builds reply objects the way the real service writes them, and spoils answers for misbehaviour
 * tests. A Reply keeps Result, Msg, Data and RawData as optional JSON: fromJson reads the fixture
 * form and the with* methods return copies with one key changed. toEnvelope writes the object,
 * enciphering Data after replacing "{baseUrl}" placeholders. jsonAnswer wraps that object in a 200
 * JSON answer, and spoil derives the broken variants from it, using withRawLineBreaks for the
 * multi-line one.
 */
#include "support/devservice/Reply.h"

#include "service/Envelope.h"

namespace devservice {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  // The search restarts after the inserted text, so a replacement containing from is not expanded
  // again: "{baseUrl}" replaced by "x{baseUrl}" happens once per original occurrence.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Tells a missing key (nullopt) apart from one present with a null value (Json(nullptr)).
std::optional<Json> member(const Json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end()) return std::nullopt;
  return *it;
}

// Takes a pointer to the member to set, so the four with* methods share one copy-and-set step on a
// copy of the reply.
Reply with(Reply r, std::optional<Json> Reply::*key, std::optional<Json> v) {
  r.*key = std::move(v);
  return r;
}

}  // namespace

// Recurses through objects and arrays. Only string values change and keys stay as they are;
// numbers, booleans and null come back unchanged.
Json withBaseUrl(const Json& value, const std::string& baseUrl) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    replaceAll(text, "{baseUrl}", baseUrl);
    return text;
  }
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = withBaseUrl(*it, baseUrl);
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& v : value) out.push_back(withBaseUrl(v, baseUrl));
    return out;
  }
  return value;
}

Reply Reply::success(Json payload) {
  Reply r;
  r.data = std::move(payload);
  return r;
}

Reply Reply::success() { return Reply{}; }

Reply Reply::failure(std::string message) {
  Reply r;
  // Result 0 marks a failure; Data stays unset, so none is sent.
  r.result = Json(0);
  r.msg = Json(std::move(message));
  return r;
}

Reply Reply::withResult(std::optional<Json> v) const { return with(*this, &Reply::result, std::move(v)); }
Reply Reply::withMsg(std::optional<Json> v) const { return with(*this, &Reply::msg, std::move(v)); }
Reply Reply::withData(std::optional<Json> v) const { return with(*this, &Reply::data, std::move(v)); }
Reply Reply::withRawData(std::optional<Json> v) const { return with(*this, &Reply::rawData, std::move(v)); }

Reply Reply::fromJson(const Json& entry) {
  if (!entry.is_object()) throw FixtureError("a reply must be a JSON object, not " + json::dump(entry));
  Reply r;
  r.result = member(entry, "Result");
  r.msg = member(entry, "Msg");
  r.data = member(entry, "Data");
  r.rawData = member(entry, "RawData");
  return r;
}

Json Reply::toEnvelope(const std::string& envelopeKey, const std::string& baseUrl) const {
  Json out = Json::object();
  if (result) out["Result"] = *result;
  if (msg) out["Msg"] = *msg;
  // RawData wins: when both are set, data is neither substituted nor enciphered; otherwise the
  // compact dump of the substituted payload is enciphered with the envelope key.
  if (rawData) out["Data"] = *rawData;
  else if (data) out["Data"] = service::encryptWithContents(json::dump(withBaseUrl(*data, baseUrl)), 0, envelopeKey);
  return out;
}

const char* toString(Misbehaviour m) {
  switch (m) {
    case Misbehaviour::None: return "none";
    case Misbehaviour::EmptyBody: return "empty body";
    case Misbehaviour::EmptyUnacceptedBody: return "empty body, unaccepted content type";
    case Misbehaviour::SingleSpace: return "single space";
    case Misbehaviour::RawLineBreaks: return "raw line breaks";
    case Misbehaviour::NotJson: return "not JSON";
    case Misbehaviour::HtmlContentType: return "text/html";
    case Misbehaviour::PlainContentType: return "text/plain";
    case Misbehaviour::UnacceptedContentType: return "unaccepted content type";
    case Misbehaviour::ServerError: return "HTTP 500";
    case Misbehaviour::NoAnswer: return "no answer";
    case Misbehaviour::Trickle: return "trickle";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

WireAnswer jsonAnswer(const Json& replyObject) { return {200, kJsonContentType, json::dump(replyObject)}; }

std::string withRawLineBreaks(const Json& value) {
  // Indents with one tab, does not force ASCII, and replaces invalid UTF-8 instead of throwing, so
  // any reply can be printed.
  const std::string pretty = value.dump(1, '\t', false, nlohmann::detail::error_handler_t::replace);
  std::string out;
  out.reserve(pretty.size());
  bool inString = false;
  for (std::size_t i = 0; i < pretty.size(); ++i) {
    const char c = pretty[i];
    if (!inString) {
      // Outside a string only a quote changes state; every character is copied.
      inString = c == '"';
      out += c;
      continue;
    }
    if (c == '"') {
      inString = false;
      out += c;
    } else if (c == '\\' && i + 1 < pretty.size()) {
      const char next = pretty[++i];
      if (next == 'n') out += '\n';
      else if (next == 'r') out += '\r';
      else if (next == 't') out += '\t';
      else {
        out += c;
        out += next;
      }
    } else {
      out += c;
    }
  }
  return out;
}

WireAnswer spoil(const WireAnswer& good, const Json& replyObject, Misbehaviour m) {
  switch (m) {
    case Misbehaviour::None:
    case Misbehaviour::NoAnswer:
    // These return the good answer unchanged; holding and trickling are done by the server.
    case Misbehaviour::Trickle: return good;
    case Misbehaviour::EmptyBody: return {200, kJsonContentType, ""};
    case Misbehaviour::EmptyUnacceptedBody: return {200, "application/octet-stream", ""};
    case Misbehaviour::SingleSpace: return {200, kJsonContentType, " "};
    case Misbehaviour::RawLineBreaks: return {200, kJsonContentType, withRawLineBreaks(replyObject)};
    case Misbehaviour::NotJson: return {200, kJsonContentType, "<html><body>502 Bad Gateway</body></html>"};
    case Misbehaviour::HtmlContentType: return {200, "text/html; charset=utf-8", good.body};
    case Misbehaviour::PlainContentType: return {200, "text/plain; charset=utf-8", good.body};
    case Misbehaviour::UnacceptedContentType: return {200, "application/octet-stream", good.body};
    case Misbehaviour::ServerError:
      // Ignores good and builds its own reply-like failure body with status 500.
      return {500, kJsonContentType, json::dump(Json{{"Result", 0}, {"Msg", "服务器内部错误"}})};
  }
  return good;
}

}  // namespace devservice
