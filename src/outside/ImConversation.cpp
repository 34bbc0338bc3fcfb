/*
 * Each ImConversation guards its messages and extension dictionary with its own mutex: every
 * public method takes that lock and then works on the vector or returns a copy of it, while the
 * private find expects the lock to be held already. ImConversationStore holds conversations as
 * shared pointers under a separate mutex and creates them on demand in get. A caller therefore
 * keeps a usable conversation even after the store has dropped it.
 */
#include "outside/ImConversation.h"

#include <algorithm>

namespace outside {

ImConversation::ImConversation(std::string conversationId, ConversationType type)
    : id_(std::move(conversationId)), type_(type) {}

Json ImConversation::ext() const {
  std::lock_guard lock(mutex_);
  return ext_;
}

void ImConversation::setExt(Json ext) {
  std::lock_guard lock(mutex_);
  // Anything that is not a JSON object, such as null or an array, becomes an empty object, so
  // ext() always answers an object.
  ext_ = ext.is_object() ? std::move(ext) : Json::object();
}

std::vector<ImMessage>::iterator ImConversation::find(const std::string& messageId) {
  return std::find_if(messages_.begin(), messages_.end(), [&](const ImMessage& m) { return m.messageId == messageId; });
}

std::optional<ImMessage> ImConversation::latestMessage() const {
  std::lock_guard lock(mutex_);
  if (messages_.empty()) return std::nullopt;
  return messages_.back();
}

std::vector<ImMessage> ImConversation::allMessages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<ImMessage> ImConversation::loadMessages(const std::string& fromMessageId, int count) const {
  std::lock_guard lock(mutex_);
  if (count <= 0) return {};
  // With an empty or unknown fromMessageId nothing matches, so end is the end of the vector.
  // Example: with a,b,c,d,e stored, fromMessageId d and count 2, end points at d and available is
  // 3, so b and c are returned. With count 10, the same call gives a,b,c.
  auto end = std::find_if(messages_.begin(), messages_.end(),
                          [&](const ImMessage& m) { return !fromMessageId.empty() && m.messageId == fromMessageId; });
  const auto available = end - messages_.begin();
  auto begin = end - std::min<std::ptrdiff_t>(available, count);
  return {begin, end};
}

int ImConversation::unreadMessagesCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(messages_.begin(), messages_.end(), [](const ImMessage& m) {
    return m.direction == ImMessageDirection::Receive && !m.isRead;
  }));
}

void ImConversation::appendMessage(const ImMessage& message) {
  std::lock_guard lock(mutex_);
  messages_.push_back(message);
}

int ImConversation::prependMessages(const std::vector<ImMessage>& earlier) {
  std::lock_guard lock(mutex_);
  std::vector<ImMessage> added;
  // A message is kept only when its id is neither stored nor already taken from this batch, so a
  // duplicate inside earlier keeps its first copy. Example: with c,d stored and earlier holding
  // a,b,b,c, the result is a,b,c,d and the answer is 2.
  for (const ImMessage& m : earlier)
    if (find(m.messageId) == messages_.end() &&
        std::none_of(added.begin(), added.end(), [&](const ImMessage& a) { return a.messageId == m.messageId; }))
      added.push_back(m);
  messages_.insert(messages_.begin(), added.begin(), added.end());
  return static_cast<int>(added.size());
}

bool ImConversation::updateMessage(const ImMessage& message) {
  std::lock_guard lock(mutex_);
  auto it = find(message.messageId);
  if (it == messages_.end()) return false;
  *it = message;
  return true;
}

bool ImConversation::deleteMessage(const std::string& messageId) {
  std::lock_guard lock(mutex_);
  auto it = find(messageId);
  if (it == messages_.end()) return false;
  messages_.erase(it);
  return true;
}

void ImConversation::deleteAllMessages() {
  std::lock_guard lock(mutex_);
  messages_.clear();
}

bool ImConversation::markMessageAsRead(const std::string& messageId) {
  std::lock_guard lock(mutex_);
  auto it = find(messageId);
  if (it == messages_.end()) return false;
  it->isRead = true;
  return true;
}

void ImConversation::markAllMessagesAsRead() {
  std::lock_guard lock(mutex_);
  for (auto& m : messages_) m.isRead = true;
}

std::vector<std::shared_ptr<ImConversation>>::iterator ImConversationStore::find(const std::string& id) {
  return std::find_if(conversations_.begin(), conversations_.end(), [&](const auto& c) { return c->conversationId() == id; });
}

std::vector<std::shared_ptr<ImConversation>> ImConversationStore::all() const {
  std::lock_guard lock(mutex_);
  return conversations_;
}

std::shared_ptr<ImConversation> ImConversationStore::get(const std::string& id, ConversationType type, bool createIfNotExist) {
  std::lock_guard lock(mutex_);
  auto it = find(id);
  // An existing conversation is returned whatever type is asked for.
  if (it != conversations_.end()) return *it;
  // An empty id is never created, even with createIfNotExist.
  if (!createIfNotExist || id.empty()) return nullptr;
  conversations_.push_back(std::make_shared<ImConversation>(id, type));
  return conversations_.back();
}

bool ImConversationStore::remove(const std::string& id) {
  std::lock_guard lock(mutex_);
  auto it = find(id);
  if (it == conversations_.end()) return false;
  conversations_.erase(it);
  return true;
}

}  // namespace outside
