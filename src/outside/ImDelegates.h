/*
 * InstantMessagingClient keeps each kind of receiver as a raw pointer in its own list and calls
 * these hooks on every listed receiver. A receiver therefore stays registered until it is removed,
 * and it has to be removed before it is destroyed.
 */
#pragma once
// Receivers of the instant-messaging client's events, one per part of the
// client. Every event has an empty default, so a receiver overrides only what
// it handles. Events arrive on the main thread.
#include "outside/ImConversation.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace outside {

class ImClientDelegate {
 public:
  // The virtual destructor lets a receiver be deleted through a pointer to this base.
  virtual ~ImClientDelegate() = default;
  virtual void connectionStateDidChange(ImConnectionState state) {}
  virtual void autoLoginDidComplete(const std::optional<Error>& error) {}
  virtual void userAccountDidLoginFromOtherDevice() {}
  virtual void userAccountDidRemoveFromServer() {}
};

class ImChatManagerDelegate {
 public:
  virtual ~ImChatManagerDelegate() = default;
  // Conversations come as shared pointers, so a receiver may hold one past the call, and the
  // conversation's own locking lets it read one from another thread.
  virtual void conversationListDidUpdate(const std::vector<std::shared_ptr<ImConversation>>& conversations) {}
  virtual void messagesDidReceive(const std::vector<ImMessage>& messages) {}
  virtual void cmdMessagesDidReceive(const std::vector<ImMessage>& messages) {}
  // The other side has read these messages of ours.
  virtual void messagesDidRead(const std::vector<ImMessage>& messages) {}
};

class ImGroupManagerDelegate {
 public:
  virtual ~ImGroupManagerDelegate() = default;
  // reason tells whether the user was removed, the group was destroyed, or the user left.
  virtual void didLeaveGroup(const ImGroup& group, ImGroupLeaveReason reason) {}
  virtual void joinGroupRequestDidReceive(const ImGroup& group, const std::string& applicant, const std::string& reason) {}
  virtual void didJoinGroup(const ImGroup& group, const std::string& inviter, const std::string& message) {}
  virtual void joinGroupRequestDidDecline(const std::string& groupId, const std::string& reason) {}
  virtual void joinGroupRequestDidApprove(const ImGroup& group) {}
  virtual void groupInvitationDidReceive(const std::string& groupId, const std::string& inviter, const std::string& message) {}
};

class ImContactManagerDelegate {
 public:
  virtual ~ImContactManagerDelegate() = default;
  virtual void friendRequestDidApprove(const std::string& username) {}
  virtual void friendRequestDidDecline(const std::string& username) {}
  virtual void friendshipDidRemove(const std::string& username) {}
  virtual void friendshipDidAdd(const std::string& username) {}
  virtual void friendRequestDidReceive(const std::string& username, const std::string& message) {}
};

class ImChatroomManagerDelegate {
 public:
  virtual ~ImChatroomManagerDelegate() = default;
  virtual void userDidJoinChatroom(const ImChatroom& chatroom, const std::string& username) {}
  virtual void userDidLeaveChatroom(const ImChatroom& chatroom, const std::string& username) {}
  // Chat rooms report their reason with the same group leave reasons.
  virtual void didDismissFromChatroom(const ImChatroom& chatroom, ImGroupLeaveReason reason) {}
};

}  // namespace outside
