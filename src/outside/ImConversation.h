#pragma once
// One conversation of the client's local store: its messages in the order they
// were added, oldest first, and an extension dictionary. Safe to use from a
// background thread.
#include "outside/ImTypes.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace outside {

class ImConversation {
 public:
  ImConversation(std::string conversationId, ConversationType type);

  const std::string& conversationId() const { return id_; }
  ConversationType type() const { return type_; }
  Json ext() const;
  void setExt(Json ext);

  std::optional<ImMessage> latestMessage() const;
  std::vector<ImMessage> allMessages() const;
  // Up to count messages older than fromMessageId (the newest ones when it is
  // empty or unknown), oldest first.
  std::vector<ImMessage> loadMessages(const std::string& fromMessageId, int count) const;
  int unreadMessagesCount() const;

  void appendMessage(const ImMessage& message);
  // Puts earlier messages (oldest first) before the stored ones, leaving out
  // those whose id is already stored; answers how many were added.
  int prependMessages(const std::vector<ImMessage>& earlier);
  // Replaces the stored message with the same id; false when there is none.
  bool updateMessage(const ImMessage& message);
  bool deleteMessage(const std::string& messageId);
  void deleteAllMessages();
  bool markMessageAsRead(const std::string& messageId);
  void markAllMessagesAsRead();

 private:
  std::vector<ImMessage>::iterator find(const std::string& messageId);  // caller holds mutex_

  const std::string id_;
  const ConversationType type_;
  mutable std::mutex mutex_;
  Json ext_ = Json::object();
  std::vector<ImMessage> messages_;
};

// The client's local store of conversations, by id.
class ImConversationStore {
 public:
  std::vector<std::shared_ptr<ImConversation>> all() const;
  // Null when absent and not to be created.
  std::shared_ptr<ImConversation> get(const std::string& id, ConversationType type, bool createIfNotExist);
  // False when there was no such conversation.
  bool remove(const std::string& id);

 private:
  std::vector<std::shared_ptr<ImConversation>>::iterator find(const std::string& id);  // caller holds mutex_

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<ImConversation>> conversations_;  // in creation order
};

}  // namespace outside
