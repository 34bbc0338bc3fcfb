#pragma once
// Scriptable instant-messaging client for tests. Every call is recorded; a
// test queues the answers of the blocking calls (an empty queue answers
// success) and fires events at the registered delegates. Conversations live in
// the same local store as the desktop client's.
#include "outside/ChatFileStore.h"
#include "outside/InstantMessagingClient.h"

#include <deque>

namespace outside {

class FakeInstantMessagingClient final : public InstantMessagingClient {
 public:
  struct Credentials {
    std::string username;
    std::string password;
  };
  struct SendCall {
    ImMessage message;
    SendCompletion completion;
  };

  bool isLoggedIn() const override { return !loggedInUser.empty(); }
  std::string currentUsername() const override { return loggedInUser; }
  bool holdsChatPicture(const QUrl& url) const override { return fileStore && fileStore->holds(url); }

  // The chat server's file store, as the client would have learnt it; none: unknown.
  std::optional<ChatFileStore> fileStore;

  // Answers, oldest first; success once a queue is empty.
  std::deque<std::optional<Error>> loginReplies;
  std::deque<std::optional<Error>> registerReplies;
  std::optional<Error> initializeReply;
  std::optional<Error> logoutReply;
  std::optional<Error> bindDeviceTokenReply;
  std::optional<Error> readAckReply;
  std::optional<Error> leaveChatroomReply;
  // Error of every send; success when unset.
  std::optional<Error> sendReply;
  ImResult<ImPushOptions> pushOptionsReply;
  std::vector<ImGroup> joinedGroups;
  ImResult<std::vector<ImGroup>> groupsFromServerReply;
  std::vector<std::string> groupsWithoutPushNotification;

  // Calls made.
  std::vector<ImOptions> initializeCalls;
  std::vector<Credentials> loginCalls;
  std::vector<Credentials> registerCalls;
  std::vector<bool> logoutCalls;  // unbindDeviceToken of each
  std::vector<QByteArray> boundDeviceTokens;
  std::vector<SendCall> sendCalls;
  std::vector<ImMessage> readAcks;
  std::vector<std::string> leftChatrooms;
  std::string loggedInUser;

  // Event firing at the registered delegates.
  using InstantMessagingClient::forEachChatManagerDelegate;
  using InstantMessagingClient::forEachChatroomManagerDelegate;
  using InstantMessagingClient::forEachClientDelegate;
  using InstantMessagingClient::forEachContactManagerDelegate;
  using InstantMessagingClient::forEachGroupManagerDelegate;

 protected:
  std::optional<Error> doInitialize(const ImOptions& options) override;
  std::optional<Error> doLogin(const std::string& username, const std::string& password) override;
  std::optional<Error> doRegisterUser(const std::string& username, const std::string& password) override;
  std::optional<Error> doLogout(bool unbindDeviceToken) override;
  std::optional<Error> doBindDeviceToken(const QByteArray& deviceToken) override;
  ImResult<ImPushOptions> doGetPushOptionsFromServer() override { return pushOptionsReply; }
  std::vector<ImGroup> doGetJoinedGroups() override { return joinedGroups; }
  ImResult<std::vector<ImGroup>> doGetMyGroupsFromServer() override { return groupsFromServerReply; }
  std::vector<std::string> doGetGroupsWithoutPushNotification() override { return groupsWithoutPushNotification; }
  void doSendMessage(const ImMessage& message, SendCompletion completion) override;
  std::optional<Error> doSendMessageReadAck(const ImMessage& message) override;
  std::optional<Error> doLeaveChatroom(const std::string& chatroomId) override;
};

}  // namespace outside
