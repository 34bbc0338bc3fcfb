#pragma once
// Text from outside as a log line shows it: its first limit bytes (whole
// characters) and its length, so one oversized message cannot write a log
// line of its own size.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::string clippedForLog(std::string_view text, std::size_t limit = 512);

}  // namespace platform
