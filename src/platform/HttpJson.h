#pragma once
// The JSON step of the HTTP client: which replies are accepted and how their
// body becomes a reply object.
#include "platform/HttpTransport.h"
#include "platform/Json.h"

#include <string>

namespace platform {

struct JsonBody {
  enum class Kind {
    Failure,  // transport failure, unaccepted type, undecodable or unparsable body
    NoReply,  // an HTTP success whose body is empty or one space
    Value,    // a parsed JSON value
  };
  Kind kind = Kind::Failure;
  Json value;
  std::string text;  // the decoded body (for the diagnostic log)
};

// Accepted when labelled application/json, text/json, text/javascript,
// text/plain or text/html (an empty body may also come unlabelled); decoded as UTF-8 unless another charset is named;
// a body of one space, or one that is empty once every CR, LF and tab is
// removed, is no reply; the rest must parse as JSON.
JsonBody decodeJsonBody(const HttpReply& reply);

}  // namespace platform
