#pragma once
// The outside clients are started in a fixed order spread over several
// clients. One ordered record of the calls made on any of them lets that order
// be checked without the clients knowing about each other. Entries are short
// texts such as "push.start" or "im.login:<user>"; they never carry a password,
// key, secret or code.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace outside {

class EventLog {
 public:
  // The process-wide log that every client writes to.
  static EventLog& shared();

  void append(std::string event);
  std::vector<std::string> entries() const;
  void clear();
  // Position of the first entry equal to event, or -1 when there is none.
  std::ptrdiff_t indexOf(std::string_view event) const;
  bool contains(std::string_view event) const { return indexOf(event) >= 0; }

  // A long-running application keeps appending; only the newest entries are kept.
  static constexpr std::size_t kCapacity = 4096;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
};

}  // namespace outside
