#pragma once
// An outside service's refusal: a numeric code of that service and a text for
// the log.
#include <string>

namespace outside {

struct Error {
  int code = 0;
  std::string description;
};

}  // namespace outside
