#pragma once
// A value of a service record as the money screens show it: text as sent, a
// number as its decimal text, and nothing at all (never a made-up "0") when
// the value is missing or null.
#include "platform/Json.h"

#include <QString>

#include <string_view>

inline QString recordText(const Json& record, std::string_view key) {
  return QString::fromStdString(json::stringValue(record, key));
}
