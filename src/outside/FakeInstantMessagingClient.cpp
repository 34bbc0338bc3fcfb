/*
 * Each do override appends its arguments to a public record and answers with a reply the test set.
 * Login and register take one queued reply per call; the other calls return the same fixed reply
 * every time. A successful login sets loggedInUser and a successful logout clears it, and
 * isLoggedIn and sends read it.
 */
#include "outside/FakeInstantMessagingClient.h"

namespace outside {

namespace {
// Takes the oldest queued reply. For example, loginReplies {error, nullopt} makes the first login
// fail and the second and every later one succeed.
std::optional<Error> next(std::deque<std::optional<Error>>& replies) {
  if (replies.empty()) return std::nullopt;
  auto reply = replies.front();
  replies.pop_front();
  return reply;
}
}  // namespace

std::optional<Error> FakeInstantMessagingClient::doInitialize(const ImOptions& options) {
  initializeCalls.push_back(options);
  return initializeReply;
}

std::optional<Error> FakeInstantMessagingClient::doLogin(const std::string& username, const std::string& password) {
  loginCalls.push_back({username, password});
  auto reply = next(loginReplies);
  if (!reply) loggedInUser = username;
  return reply;
}

std::optional<Error> FakeInstantMessagingClient::doRegisterUser(const std::string& username, const std::string& password) {
  registerCalls.push_back({username, password});
  return next(registerReplies);
}

std::optional<Error> FakeInstantMessagingClient::doLogout(bool unbindDeviceToken) {
  logoutCalls.push_back(unbindDeviceToken);
  if (!logoutReply) loggedInUser.clear();
  return logoutReply;
}

std::optional<Error> FakeInstantMessagingClient::doBindDeviceToken(const QByteArray& deviceToken) {
  boundDeviceTokens.push_back(deviceToken);
  return bindDeviceTokenReply;
}

void FakeInstantMessagingClient::doSendMessage(const ImMessage& message, SendCompletion completion) {
  sendCalls.push_back({message, completion});
  // The message is stored under loggedInUser, which may be empty, as Failed when sendReply is set
  // and as Succeed otherwise. The completion receives that same reply.
  const ImMessage stored = storeOutgoing(message, loggedInUser, sendReply ? ImMessageStatus::Failed : ImMessageStatus::Succeed);
  if (completion) completion(stored, sendReply);
}

std::optional<Error> FakeInstantMessagingClient::doSendMessageReadAck(const ImMessage& message) {
  readAcks.push_back(message);
  return readAckReply;
}

std::optional<Error> FakeInstantMessagingClient::doLeaveChatroom(const std::string& chatroomId) {
  leftChatrooms.push_back(chatroomId);
  return leaveChatroomReply;
}

}  // namespace outside
