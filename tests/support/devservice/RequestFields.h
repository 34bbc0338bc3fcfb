#pragma once
// What the sample services read from a request's fields.
#include "platform/Json.h"

#include <string>

namespace devservice {

// A field's text ("" where it is missing or not text).
inline std::string text(const Json& op, const char* key) { return json::stringValue(op, key); }

// Eleven digits starting with 1, as a mainland mobile number is written.
inline bool isMobileNumber(const std::string& s) {
  return s.size() == 11 && s[0] == '1' && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace devservice
