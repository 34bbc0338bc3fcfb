/*
 * Keeps one list of observer entries, each with a rising id, a guarded owner and a name. Entries
 * whose owner is gone are swept on every remove and post and are skipped when counting. A post
 * works from the ids that match when it starts.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::addObserver(QObject* owner, const std::string& name, Handler handler) {
  if (!owner || !handler) return;
  entries_.push_back(Entry{next_++, QPointer<QObject>(owner), name, std::move(handler)});
}

void NotificationCenter::removeObserver(QObject* owner, const std::string& name) {
  std::erase_if(entries_, [&](const Entry& e) {
    // Also sweeps the entries of any dead owner, whatever their owner or name.
    return !e.owner || (e.owner == owner && (name.empty() || e.name == name));
  });
}

void NotificationCenter::post(const std::string& name, Json object, Json userInfo) {
  std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
  // Observers may add or remove observers while handling; work on the ids
  // present at the time of the post.
  std::vector<std::uint64_t> ids;
  for (const auto& e : entries_)
    if (e.name == name) ids.push_back(e.id);
  const Notification note{name, std::move(object), std::move(userInfo)};
  for (auto id : ids) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end() || !it->owner) continue;
    // The handler is copied before the call, because it may remove its own entry and so destroy
    // the function while it runs.
    Handler h = it->handler;
    h(note);
  }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner && e.name == name; });
}

}  // namespace platform
