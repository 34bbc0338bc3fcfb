#include "platform/Log.h"

#include <algorithm>
#include <array>
#include <cctype>

Q_LOGGING_CATEGORY(lcPlatform, "velko.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNet, "velko.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcApp, "velko.app", QtInfoMsg)

namespace platform {

bool isSecretKey(std::string_view key) {
  std::string lower(key);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // A WeChat open id (and the union id beside it) signs its holder in; the
  // password change spells its keys "oldPaw" and "newPaw"; a bank-card or
  // identity-card number is the holder's to give.
  static const std::array<std::string_view, 16> parts = {"pwd",    "password", "checkcode", "cheakcode", "token",
                                                         "secret", "cipher",   "signature", "paypass",   "sign",
                                                         "openid", "unionid",  "paw",       "cardno",    "identity",
                                                         "idcard"};
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return lower.find(p) != std::string::npos; });
}

const char* masked(std::string_view secret) { return secret.empty() ? "" : kMasked; }

namespace {
// Stops at the reader's depth bound, so a value built deeper than any reply
// can be still logs without running off the stack.
Json redactedAt(const Json& value, int depth) {
  if (value.is_structured() && depth >= json::kMaxDepth) return Json("...");
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      out[it.key()] = isSecretKey(it.key()) && !it->is_null() ? Json(kMasked) : redactedAt(*it, depth + 1);
    }
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& v : value) out.push_back(redactedAt(v, depth + 1));
    return out;
  }
  return value;
}
}  // namespace

Json redacted(const Json& value) { return redactedAt(value, 0); }

std::string redactedText(const std::string& text) {
  auto parsed = json::parse(text);
  if (!parsed) return text;
  return json::dump(redacted(*parsed));
}

}  // namespace platform
