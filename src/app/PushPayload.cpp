/*
 * Turns a notification's JSON into a PushPayload, or nullopt when it is no object, lacks _j_msgid,
 * or holds a value of the wrong JSON kind.
 */
#include "app/PushPayload.h"

namespace {

// A value the service may send as text or as a number; absent is fine,
// any other kind is not.
bool textOrNumber(const Json& payload, const char* key, std::optional<std::string>& out) {
  const Json* value = json::find(payload, key);
  if (!value) return true;
  // A string or an integer passes; a float, a boolean, an object or an array rejects the whole
  // payload.
  if (!value->is_string() && !value->is_number_integer()) return false;
  out = json::stringValue(payload, key);
  return true;
}

}  // namespace

std::optional<PushPayload> PushPayload::from(const Json& payload) {
  if (!payload.is_object()) return std::nullopt;
  std::optional<std::string> pushId;
  // An absent _j_msgid passes textOrNumber but leaves pushId empty, so that is checked as well.
  if (!textOrNumber(payload, "_j_msgid", pushId) || !pushId) return std::nullopt;
  const Json* typeValue = json::find(payload, "type");
  if (typeValue && (typeValue->is_object() || typeValue->is_array())) return std::nullopt;
  // Example: 2 or "2" gives Order; "abc", 7 or no type at all gives Other.
  const long long type = typeValue ? json::toInt(*typeValue).value_or(0) : 0;
  PushPayload p;
  p.type = type >= 1 && type <= 3 ? static_cast<Type>(type) : Type::Other;
  std::optional<std::string> weburl, orderId;
  if (!textOrNumber(payload, "msgId", p.msgId) || !textOrNumber(payload, "orderId", orderId)) return std::nullopt;
  // Unlike msgId and orderId, weburl must be text; a number drops the payload.
  if (const Json* url = json::find(payload, "weburl")) {
    if (!url->is_string()) return std::nullopt;
    weburl = url->get<std::string>();
  }
  p.weburl = weburl.value_or("");
  p.orderId = orderId.value_or("");
  return p;
}
