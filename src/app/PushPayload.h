#pragma once
// A remote notification as the application reads it. Only notifications of
// the push service (they carry "_j_msgid") are routed: a system (1), order
// (2) or bill message (3), or a message of another kind, which opens nothing
// (a missing type, or text that holds no number, counts as kind 0). One whose
// values have the wrong kind (an object where text or a number belongs) is
// dropped whole rather than half-read.
#include "platform/Json.h"

#include <optional>
#include <string>

struct PushPayload {
  enum class Type { Other = 0, System = 1, Order = 2, Bill = 3 };

  Type type = Type::System;
  std::optional<std::string> msgId;  // the message's id on the service
  std::string weburl;                // system messages: the page
  std::string orderId;               // order messages: the order

  // nullopt for anything the routing must ignore.
  static std::optional<PushPayload> from(const Json& payload);
};
