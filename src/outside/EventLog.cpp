/*
 * Keeps a bounded list of event strings in the order they were appended. Each method holds the
 * mutex for its whole body, and entries() returns a copy.
 */
#include "outside/EventLog.h"

#include <algorithm>

namespace outside {

EventLog& EventLog::shared() {
  static EventLog log;
  return log;
}

void EventLog::append(std::string event) {
  std::lock_guard lock(mutex_);
  // Once 4096 entries are held, the oldest is erased before the new one is appended, so the size
  // never exceeds kCapacity.
  if (entries_.size() >= kCapacity) entries_.erase(entries_.begin());
  entries_.push_back(std::move(event));
}

std::vector<std::string> EventLog::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

void EventLog::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

std::ptrdiff_t EventLog::indexOf(std::string_view event) const {
  std::lock_guard lock(mutex_);
  auto it = std::find(entries_.begin(), entries_.end(), event);
  return it == entries_.end() ? -1 : it - entries_.begin();
}

}  // namespace outside
