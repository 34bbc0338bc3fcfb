#pragma once
// An outside service's refusal: a numeric code of that service and a text for
// the log.
#include <string>
#include <utility>

namespace outside {

struct Error {
  int code = 0;
  std::string description;
};

inline Error error(int code, std::string description) { return {code, std::move(description)}; }

}  // namespace outside
