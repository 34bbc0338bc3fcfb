#pragma once
// The instant-messaging client. It is initialised once with the application
// key and options; registers and logs in a user with blocking calls (a login
// of an unknown user fails with ImErrorCode::kUserNotFound, 204); binds the
// push device token; keeps conversations and their messages in a local store;
// sends messages and read acknowledgements; leaves chat rooms; and reports its
// events to the delegates registered with it.
//
// The blocking calls return within the client's own time limit: a caller on
// the main thread is held up, never hung.
#include "outside/ImDelegates.h"

#include <QByteArray>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace outside {

class InstantMessagingClient {
 public:
  using SendCompletion = std::function<void(const ImMessage& message, const std::optional<Error>& error)>;
  virtual ~InstantMessagingClient() = default;

  // Session. Each answers nullopt on success.
  std::optional<Error> initialize(const ImOptions& options);
  std::optional<Error> login(const std::string& username, const std::string& password);
  std::optional<Error> registerUser(const std::string& username, const std::string& password);
  std::optional<Error> logout(bool unbindDeviceToken);
  std::optional<Error> bindDeviceToken(const QByteArray& deviceToken);
  virtual bool isLoggedIn() const = 0;
  virtual std::string currentUsername() const = 0;
  // Whether url is in the chat server's own file store, the one place chat
  // pictures are fetched from. False until the client knows the store.
  virtual bool holdsChatPicture(const QUrl&) const { return false; }
  // The account whose local store the conversations calls below see: the last
  // one asked to log in (even while its connection is down, or when that
  // login was refused), until logout; empty while there is none, as for a
  // visitor, whose store starts empty after every logout.
  std::string storeAccount() const;

  // Push options and groups of the logged-in user.
  ImResult<ImPushOptions> getPushOptionsFromServer();
  std::vector<ImGroup> getJoinedGroups();
  ImResult<std::vector<ImGroup>> getMyGroupsFromServer();
  // Ids of the groups whose messages are not to be announced.
  std::vector<std::string> getGroupsWithoutPushNotification();

  // Conversations of the local store of storeAccount().
  std::vector<std::shared_ptr<ImConversation>> getAllConversations();
  std::shared_ptr<ImConversation> getConversation(const std::string& conversationId, ConversationType type,
                                                  bool createIfNotExist);
  void deleteConversation(const std::string& conversationId, bool deleteMessages);
  // Adds messages to their conversations (created when missing) without sending them.
  void importMessages(const std::vector<ImMessage>& messages);

  // Sends a message; completion gets the stored message (with its id, sender,
  // time and final status) and the error when it failed.
  void sendMessage(const ImMessage& message, SendCompletion completion);
  std::optional<Error> sendMessageReadAck(const ImMessage& message);

  // Asks the server's message archive for up to count messages of a
  // conversation older than what the local store holds, and puts them in the
  // store before its messages (the conversation is created when missing).
  // completion gets how many were added: 0 once the archive has nothing
  // earlier, or where the client keeps no archive. It may run before the call
  // returns.
  using FetchCompletion = std::function<void(int added, const std::optional<Error>& error)>;
  void fetchEarlierMessages(const std::string& conversationId, ConversationType type, int count,
                            FetchCompletion completion);

  std::optional<Error> leaveChatroom(const std::string& chatroomId);

  // Receivers of events; adding one twice keeps one entry.
  void addClientDelegate(ImClientDelegate* delegate);
  void removeClientDelegate(ImClientDelegate* delegate);
  void addChatManagerDelegate(ImChatManagerDelegate* delegate);
  void removeChatManagerDelegate(ImChatManagerDelegate* delegate);
  void addGroupManagerDelegate(ImGroupManagerDelegate* delegate);
  void removeGroupManagerDelegate(ImGroupManagerDelegate* delegate);
  void addContactManagerDelegate(ImContactManagerDelegate* delegate);
  void removeContactManagerDelegate(ImContactManagerDelegate* delegate);
  void addChatroomManagerDelegate(ImChatroomManagerDelegate* delegate);
  void removeChatroomManagerDelegate(ImChatroomManagerDelegate* delegate);

 protected:
  virtual std::optional<Error> doInitialize(const ImOptions& options) = 0;
  virtual std::optional<Error> doLogin(const std::string& username, const std::string& password) = 0;
  virtual std::optional<Error> doRegisterUser(const std::string& username, const std::string& password) = 0;
  virtual std::optional<Error> doLogout(bool unbindDeviceToken) = 0;
  virtual std::optional<Error> doBindDeviceToken(const QByteArray& deviceToken) = 0;
  virtual ImResult<ImPushOptions> doGetPushOptionsFromServer() = 0;
  virtual std::vector<ImGroup> doGetJoinedGroups() = 0;
  virtual ImResult<std::vector<ImGroup>> doGetMyGroupsFromServer() = 0;
  virtual std::vector<std::string> doGetGroupsWithoutPushNotification() = 0;
  virtual void doSendMessage(const ImMessage& message, SendCompletion completion) = 0;
  virtual std::optional<Error> doSendMessageReadAck(const ImMessage& message) = 0;
  virtual std::optional<Error> doLeaveChatroom(const std::string& chatroomId) = 0;
  // Without a server archive there is nothing earlier than the local store.
  virtual void doFetchEarlierMessages(const std::string& conversationId, ConversationType type, int count,
                                      FetchCompletion completion);

  // Stores an outgoing message as the given user's, filling what the caller
  // left empty (id, sender, time), with the given status; answers the stored copy.
  ImMessage storeOutgoing(const ImMessage& message, const std::string& username, ImMessageStatus status);
  // Marks a stored received message read and acknowledged; the error when the
  // store has no such message.
  std::optional<Error> storeReadAck(const ImMessage& message);

  // Runs fn for each receiver registered at the time of the call.
  void forEachClientDelegate(const std::function<void(ImClientDelegate&)>& fn) const;
  void forEachChatManagerDelegate(const std::function<void(ImChatManagerDelegate&)>& fn) const;
  void forEachGroupManagerDelegate(const std::function<void(ImGroupManagerDelegate&)>& fn) const;
  void forEachContactManagerDelegate(const std::function<void(ImContactManagerDelegate&)>& fn) const;
  void forEachChatroomManagerDelegate(const std::function<void(ImChatroomManagerDelegate&)>& fn) const;

  // The local store of storeAccount().
  ImConversationStore& store();

 private:
  void setStoreAccount(const std::string& account);

  mutable std::mutex storesMutex_;
  std::string storeAccount_;
  std::map<std::string, ImConversationStore> stores_;
  std::vector<ImClientDelegate*> clientDelegates_;
  std::vector<ImChatManagerDelegate*> chatDelegates_;
  std::vector<ImGroupManagerDelegate*> groupDelegates_;
  std::vector<ImContactManagerDelegate*> contactDelegates_;
  std::vector<ImChatroomManagerDelegate*> chatroomDelegates_;
};

// An in-process stand-in for the service: accounts live in memory for the
// life of the process (passwords only as salted hashes), every call answers at
// once, and sent messages are stored as delivered.
std::unique_ptr<InstantMessagingClient> makeDesktopInstantMessagingClient();

// The XMPP client when the configuration names a chat server ("im.server",
// "im.port", "im.domain"); otherwise the in-process stand-in, saying so.
std::unique_ptr<InstantMessagingClient> makeConfiguredInstantMessagingClient();

}  // namespace outside
