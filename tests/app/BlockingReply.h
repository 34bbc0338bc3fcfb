#pragma once
// What the blocking fetches of the application delegate (the store lookup,
// the WeChat token exchange) get from the fake transport.
#include "platform/HttpTransport.h"

#include <string>

namespace testsupport {

// A 200 answer with body, or with ok false a dead connection.
inline platform::HttpReply blockingReply(const std::string& body, bool ok = true,
                                         const QByteArray& contentType = "text/plain") {
  platform::HttpReply r;
  r.transportOk = ok;
  r.status = ok ? 200 : 0;
  r.contentType = contentType;
  r.body = QByteArray::fromStdString(body);
  return r;
}

}  // namespace testsupport
