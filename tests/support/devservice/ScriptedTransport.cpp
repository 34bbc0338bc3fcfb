/*
 * Wraps a fake HTTP transport that is installed process-wide for the object's lifetime, and reads
 * each recorded request back as the JSON operation it carried by turning its "cipherText" field
 * back into text with the configured envelope key. Queries and answers all scan the fake's request
 * list in order, so an index is a position in that list and the oldest request has the smallest
 * one. Every answer method finds an unanswered index through pendingIndex and hands a reply for it
 * to the fake. answerAll asks for the oldest pending request again after each reply, so it also
 * answers requests that the replies themselves cause.
 */
#include "support/devservice/ScriptedTransport.h"

#include "platform/Config.h"
#include "service/NetWork.h"

namespace devservice {

namespace {
// Where "{baseUrl}" in a payload points; no server listens there.
constexpr const char* kBaseUrl = "http://127.0.0.1:1";
}  // namespace

ScriptedTransport::ScriptedTransport() { platform::HttpTransport::setInstance(&fake_); }
ScriptedTransport::~ScriptedTransport() { platform::HttpTransport::setInstance(nullptr); }

Json ScriptedTransport::operationAt(std::size_t index) const {
  // at() throws std::out_of_range for an index past the last recorded request.
  for (const auto& field : fake_.requests.at(index).fields) {
    // Only the first field named cipherText is read; a request without one, or whose text does not
    // parse, gives an empty Json.
    if (field.name != "cipherText") continue;
    const std::string text = NetWork::encryptWithContents(field.value, 1, platform::Config::current().envelopeKey());
    return json::parse(text).value_or(Json());
  }
  return Json();
}

std::vector<Json> ScriptedTransport::operations(const std::string& businessType) const {
  std::vector<Json> out;
  for (std::size_t i = 0; i < fake_.requests.size(); ++i) {
    Json op = operationAt(i);
    // An empty businessType keeps every operation, so operations() with no argument lists all of
    // them in sending order.
    if (businessType.empty() || json::stringValue(op, "businessType") == businessType) out.push_back(std::move(op));
  }
  return out;
}

// Returns -1 when nothing matches. With newest false the first match ends the scan; with newest
// true the scan runs on and the last match wins. For example, with unanswered "1024" requests at 2
// and 5, the oldest is 2 and the newest is 5.
int ScriptedTransport::pendingIndex(const std::string& businessType, bool newest) const {
  int found = -1;
  for (std::size_t i = 0; i < fake_.requests.size(); ++i) {
    if (fake_.requests[i].answered) continue;
    // operationAt deciphers the request again on every call, so each scan deciphers every
    // unanswered request once.
    if (businessType.empty() || json::stringValue(operationAt(i), "businessType") == businessType) {
      found = static_cast<int>(i);
      if (!newest) break;
    }
  }
  return found;
}

std::size_t ScriptedTransport::pendingCount(const std::string& businessType) const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < fake_.requests.size(); ++i)
    if (!fake_.requests[i].answered &&
        (businessType.empty() || json::stringValue(operationAt(i), "businessType") == businessType))
      ++n;
  return n;
}

// Every scripted reply is a 200 JSON reply at the transport level; a failure is expressed inside
// the body.
void ScriptedTransport::respond(int index, const std::string& body) {
  platform::HttpReply reply;
  reply.transportOk = true;
  reply.status = 200;
  reply.contentType = kJsonContentType;
  reply.body = QByteArray::fromStdString(body);
  fake_.respond(reply, index);
}

bool ScriptedTransport::answerAt(int index, const Reply& reply) {
  // A negative index is pendingIndex's -1, meaning nothing is waiting, so nothing is sent.
  if (index < 0) return false;
  // The Reply is enveloped with the same key that is used to read requests, and "{baseUrl}" in it
  // points at kBaseUrl.
  respond(index, json::dump(reply.toEnvelope(platform::Config::current().envelopeKey(), kBaseUrl)));
  return true;
}

bool ScriptedTransport::answer(const std::string& businessType, const Reply& reply) {
  return answerAt(pendingIndex(businessType), reply);
}

bool ScriptedTransport::answerNewest(const std::string& businessType, const Reply& reply) {
  return answerAt(pendingIndex(businessType, true), reply);
}

bool ScriptedTransport::answerRaw(const std::string& businessType, const std::string& body) {
  const int index = pendingIndex(businessType);
  if (index < 0) return false;
  respond(index, body);
  return true;
}

bool ScriptedTransport::failNetwork(const std::string& businessType) {
  const int index = pendingIndex(businessType);
  if (index < 0) return false;
  platform::HttpReply dead;
  // Only error is filled in, with no status or body, so the client sees a failed connection rather
  // than a reply.
  dead.error = QStringLiteral("connection refused");
  fake_.respond(dead, index);
  return true;
}

int ScriptedTransport::answerAll(const Handler& handler) {
  int answered = 0;
  // The pending index is looked up again after each reply rather than once up front; the counter
  // grows by one per reply sent.
  for (int index = pendingIndex({}); index >= 0; index = pendingIndex({}), ++answered) {
    // An empty handler, or one that returns nullopt, falls through to the 未知业务 failure reply.
    const std::optional<Reply> reply = handler ? handler(operationAt(index)) : std::nullopt;
    const Reply sent = reply.value_or(Reply::failure("未知业务"));
    respond(index, json::dump(sent.toEnvelope(platform::Config::current().envelopeKey(), kBaseUrl)));
  }
  return answered;
}

}  // namespace devservice
