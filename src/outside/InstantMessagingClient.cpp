/*
 * Public methods of InstantMessagingClient log an event and hand the work to the matching do-hook
 * of the concrete client, so every backend shares one logging and store policy. stores_ keeps one
 * ImConversationStore per account name, and storeAccount_ picks the one that store() answers; both
 * are guarded by storesMutex_. Receivers are kept per kind, added once, and notified through a
 * snapshot. A backend records what it sends and acknowledges through storeOutgoing and
 * storeReadAck, which write to that same store.
 */
#include "outside/InstantMessagingClient.h"

#include "outside/EventLog.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>

namespace outside {

namespace {

// Every event goes to the process-wide EventLog, named with a prefix, a colon and a detail, such
// as im.login followed by the username.
void note(std::string event) { EventLog::shared().append(std::move(event)); }

template <typename T>
void addOnce(std::vector<T*>& list, T* delegate, const char* part) {
  // The event is logged even when the receiver is null or already listed. A null receiver is never
  // added, and a repeated one keeps its first position.
  note(std::string("im.addDelegate:") + part);
  if (delegate && std::find(list.begin(), list.end(), delegate) == list.end()) list.push_back(delegate);
}

template <typename T>
void removeAll(std::vector<T*>& list, T* delegate, const char* part) {
  note(std::string("im.removeDelegate:") + part);
  // Erase-remove takes out every copy of the pointer, so removing one that was never added only
  // logs.
  list.erase(std::remove(list.begin(), list.end(), delegate), list.end());
}

// A receiver may remove itself or another receiver while being told; one that
// is gone by its turn is skipped.
template <typename T>
void notify(const std::vector<T*>& list, const std::function<void(T&)>& fn) {
  // The copy fixes who is told: a receiver added during the loop waits for the next event, and one
  // removed before its turn is missing from list and is skipped. Example: with A,B,C listed, if A
  // removes B, then A is told, B is skipped and C is told.
  const std::vector<T*> snapshot = list;
  for (T* delegate : snapshot)
    if (std::find(list.begin(), list.end(), delegate) != list.end()) fn(*delegate);
}

}  // namespace

std::optional<Error> InstantMessagingClient::initialize(const ImOptions& options) {
  note("im.start");
  return doInitialize(options);
}

std::optional<Error> InstantMessagingClient::login(const std::string& username, const std::string& password) {
  note("im.login:" + username);
  // Switched before the session starts, so that what arrives with it lands in
  // the account's own store. A refused login keeps the switch: the member
  // still sees their conversations while the server cannot be reached.
  setStoreAccount(username);
  return doLogin(username, password);
}

std::optional<Error> InstantMessagingClient::registerUser(const std::string& username, const std::string& password) {
  note("im.register:" + username);
  return doRegisterUser(username, password);
}

std::optional<Error> InstantMessagingClient::logout(bool unbindDeviceToken) {
  note("im.logout");
  // The hook runs before the store switch, so the backend's logout still sees the account's store.
  std::optional<Error> refused = doLogout(unbindDeviceToken);
  // The account's conversations stay on the device for its next login but
  // are out of sight from now on, whatever the server said; whoever comes
  // next without an account starts with an empty store.
  setStoreAccount({});
  std::lock_guard lock(storesMutex_);
  // The next store() call builds a new empty store for the empty account through operator[].
  stores_.erase(std::string());
  return refused;
}

std::string InstantMessagingClient::storeAccount() const {
  std::lock_guard lock(storesMutex_);
  return storeAccount_;
}

void InstantMessagingClient::setStoreAccount(const std::string& account) {
  std::lock_guard lock(storesMutex_);
  storeAccount_ = account;
}

ImConversationStore& InstantMessagingClient::store() {
  // An account not yet seen gets an empty store. The lock covers only the lookup, and the caller's
  // later use of the reference relies on the store's own mutex.
  std::lock_guard lock(storesMutex_);
  // A map's elements stay where they are while others come and go.
  return stores_[storeAccount_];
}

std::optional<Error> InstantMessagingClient::bindDeviceToken(const QByteArray& deviceToken) {
  note("im.bindDeviceToken");
  return doBindDeviceToken(deviceToken);
}

ImResult<ImPushOptions> InstantMessagingClient::getPushOptionsFromServer() {
  note("im.getPushOptionsFromServer");
  return doGetPushOptionsFromServer();
}

std::vector<ImGroup> InstantMessagingClient::getJoinedGroups() {
  note("im.getJoinedGroups");
  return doGetJoinedGroups();
}

ImResult<std::vector<ImGroup>> InstantMessagingClient::getMyGroupsFromServer() {
  note("im.getMyGroupsFromServer");
  return doGetMyGroupsFromServer();
}

std::vector<std::string> InstantMessagingClient::getGroupsWithoutPushNotification() {
  // Unlike its neighbours, this call logs no event.
  return doGetGroupsWithoutPushNotification();
}

std::vector<std::shared_ptr<ImConversation>> InstantMessagingClient::getAllConversations() {
  note("im.getAllConversations");
  return store().all();
}

std::shared_ptr<ImConversation> InstantMessagingClient::getConversation(const std::string& conversationId,
                                                                        ConversationType type, bool createIfNotExist) {
  // No event is logged here. With createIfNotExist an unknown id creates a conversation, but an
  // empty id still answers null.
  return store().get(conversationId, type, createIfNotExist);
}

void InstantMessagingClient::deleteConversation(const std::string& conversationId, bool deleteMessages) {
  note("im.deleteConversation:" + conversationId);
  // The store is this client's only copy of the messages, so dropping the
  // conversation drops them whether or not deleteMessages asks for it.
  store().remove(conversationId);
}

void InstantMessagingClient::importMessages(const std::vector<ImMessage>& messages) {
  note("im.importMessages");
  for (const ImMessage& message : messages) {
    // store() is asked anew for each message. A message with an empty conversationId is dropped,
    // because get never creates a conversation for it. The rest are appended after what is stored,
    // in the order given.
    if (auto conversation = store().get(message.conversationId, message.chatType, true))
      conversation->appendMessage(message);
  }
}

void InstantMessagingClient::sendMessage(const ImMessage& message, SendCompletion completion) {
  note("im.sendMessage:" + message.conversationId);
  doSendMessage(message, std::move(completion));
}

void InstantMessagingClient::fetchEarlierMessages(const std::string& conversationId, ConversationType type, int count,
                                                  FetchCompletion completion) {
  doFetchEarlierMessages(conversationId, type, count, std::move(completion));
}

void InstantMessagingClient::doFetchEarlierMessages(const std::string&, ConversationType, int,
                                                    FetchCompletion completion) {
  // The completion runs at once with 0 added and no error, which is the synchronous case the
  // header allows.
  if (completion) completion(0, std::nullopt);
}

std::optional<Error> InstantMessagingClient::sendMessageReadAck(const ImMessage& message) {
  note("im.sendMessageReadAck");
  return doSendMessageReadAck(message);
}

std::optional<Error> InstantMessagingClient::leaveChatroom(const std::string& chatroomId) {
  note("im.leaveChatroom:" + chatroomId);
  return doLeaveChatroom(chatroomId);
}

void InstantMessagingClient::addClientDelegate(ImClientDelegate* d) { addOnce(clientDelegates_, d, "client"); }
void InstantMessagingClient::removeClientDelegate(ImClientDelegate* d) { removeAll(clientDelegates_, d, "client"); }
void InstantMessagingClient::addChatManagerDelegate(ImChatManagerDelegate* d) { addOnce(chatDelegates_, d, "chat"); }
void InstantMessagingClient::removeChatManagerDelegate(ImChatManagerDelegate* d) { removeAll(chatDelegates_, d, "chat"); }
void InstantMessagingClient::addGroupManagerDelegate(ImGroupManagerDelegate* d) { addOnce(groupDelegates_, d, "group"); }
void InstantMessagingClient::removeGroupManagerDelegate(ImGroupManagerDelegate* d) { removeAll(groupDelegates_, d, "group"); }
void InstantMessagingClient::addContactManagerDelegate(ImContactManagerDelegate* d) { addOnce(contactDelegates_, d, "contact"); }
void InstantMessagingClient::removeContactManagerDelegate(ImContactManagerDelegate* d) { removeAll(contactDelegates_, d, "contact"); }
void InstantMessagingClient::addChatroomManagerDelegate(ImChatroomManagerDelegate* d) { addOnce(chatroomDelegates_, d, "chatroom"); }
void InstantMessagingClient::removeChatroomManagerDelegate(ImChatroomManagerDelegate* d) { removeAll(chatroomDelegates_, d, "chatroom"); }

void InstantMessagingClient::forEachClientDelegate(const std::function<void(ImClientDelegate&)>& fn) const {
  notify(clientDelegates_, fn);
}
void InstantMessagingClient::forEachChatManagerDelegate(const std::function<void(ImChatManagerDelegate&)>& fn) const {
  notify(chatDelegates_, fn);
}
void InstantMessagingClient::forEachGroupManagerDelegate(const std::function<void(ImGroupManagerDelegate&)>& fn) const {
  notify(groupDelegates_, fn);
}
void InstantMessagingClient::forEachContactManagerDelegate(const std::function<void(ImContactManagerDelegate&)>& fn) const {
  notify(contactDelegates_, fn);
}
void InstantMessagingClient::forEachChatroomManagerDelegate(const std::function<void(ImChatroomManagerDelegate&)>& fn) const {
  notify(chatroomDelegates_, fn);
}

std::optional<Error> InstantMessagingClient::storeReadAck(const ImMessage& message) {
  // The lookup does not create, so an unknown conversation is an error rather than a new empty
  // one. Both failures use kMessageNotFound (500) and differ only in their text.
  auto conversation = store().get(message.conversationId, message.chatType, false);
  if (!conversation) return Error{ImErrorCode::kMessageNotFound, "no such conversation"};
  ImMessage acked = message;
  // The acknowledged copy is also marked read and then replaces the stored message with the same
  // id wholesale, so every other field comes from the caller's message.
  acked.isReadAcked = true;
  acked.isRead = true;
  if (!conversation->updateMessage(acked)) return Error{ImErrorCode::kMessageNotFound, "no such message"};
  return std::nullopt;
}

ImMessage InstantMessagingClient::storeOutgoing(const ImMessage& message, const std::string& username, ImMessageStatus status) {
  ImMessage stored = message;
  if (stored.messageId.empty()) stored.messageId = QUuid::createUuid().toString(QUuid::Id128).toStdString();
  if (stored.from.empty()) stored.from = username;
  // Only a one-to-one chat takes its recipient from the conversation id; group and chat-room
  // messages keep to empty.
  if (stored.to.empty() && stored.chatType == ConversationType::Chat) stored.to = stored.conversationId;
  if (stored.timestamp == 0) stored.timestamp = QDateTime::currentMSecsSinceEpoch();
  // Direction and status are always overwritten, whatever the caller set.
  stored.direction = ImMessageDirection::Send;
  stored.status = status;
  auto conversation = store().get(stored.conversationId, stored.chatType, true);
  // Update-or-append keeps one copy per id: storing a pending message and later the same id as
  // Succeed replaces it in place. With an empty conversationId, get answers null and the filled-in
  // copy is returned without being stored.
  if (conversation && !conversation->updateMessage(stored)) conversation->appendMessage(stored);
  return stored;
}

}  // namespace outside
