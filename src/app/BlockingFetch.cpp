#include "app/BlockingFetch.h"

#include "platform/HttpTransport.h"

std::optional<Json> fetchJsonObjectBlocking(const std::string& address) {
  const platform::HttpReply reply = platform::HttpTransport::instance().postFormBlocking(address, {}, kBlockingFetchBound);
  if (!reply.transportOk) return std::nullopt;
  auto body = json::parse(reply.body.toStdString());
  if (!body || !body->is_object()) return std::nullopt;
  return body;
}
