#pragma once
// A remote notification as the application reads it. Only notifications of
// the push service (they carry "_j_msgid") of a known kind (1 system, 2
// order, 3 bill message) are routed; one whose values have the wrong kind
// (an object where text belongs, a type that is no integer) is dropped whole
// rather than half-read.
#include "platform/Json.h"

#include <optional>
#include <string>

struct PushPayload {
  enum class Type { System = 1, Order = 2, Bill = 3 };

  Type type = Type::System;
  std::optional<std::string> msgId;  // the message's id on the service
  std::string weburl;                // system messages: the page
  std::string orderId;               // order messages: the order

  // nullopt for anything the routing must ignore.
  static std::optional<PushPayload> from(const Json& payload);
};
