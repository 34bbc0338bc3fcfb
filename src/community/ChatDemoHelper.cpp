/*
 * Holds the process's one helper and relays instant-messaging client events to the member.
 * Construction registers the helper as the client's delegate for client, group, contact, chat-room
 * and chat events, and adds an observer for "userlogoutApp"; destruction removes both. Event
 * callbacks show one-button alerts or post "loginStateChange" with false. The three loads are
 * queued on the main thread's event loop with observerOwner_ as context, so a helper destroyed
 * before they run never runs them.
 */
#include "community/ChatDemoHelper.h"

#include "community/ChatStrings.h"
#include "community/ChatViewController.h"
#include "outside/Clients.h"
#include "outside/InstantMessagingClient.h"
#include "platform/AlertPresenter.h"
#include "platform/NotificationCenter.h"

#include <QTimer>

#include <algorithm>

namespace {

// Every alert has exactly one button and no click handler (the null callback); only the
// automatic-login failure passes a tag, so its presenter can tell it apart from tag 0.
void alert(std::string title, std::string message, std::string button, int tag = 0) {
  platform::AlertPresenter::instance().present(
      platform::AlertRequest{std::move(title), std::move(message), {std::move(button)}, tag, nullptr});
}

// Observers read the false payload as "no longer logged in to chat".
void postLoggedOut() {
  platform::NotificationCenter::defaultCenter().post("loginStateChange", Json(false));
}

}  // namespace

namespace {
ChatDemoHelper* shared = nullptr;
}

// Created lazily on first call and never deleted, so the reference stays valid for the rest of the
// process.
ChatDemoHelper& ChatDemoHelper::shareHelper() {
  // Never destroyed: the client it is registered with may go first at exit.
  if (!shared) shared = new ChatDemoHelper();
  return *shared;
}

// Unlike shareHelper, this never creates the helper, so callers such as a closing chat screen do
// not register one as a side effect.
ChatDemoHelper* ChatDemoHelper::existing() { return shared; }

ChatDemoHelper::ChatDemoHelper(outside::InstantMessagingClient* client) : client_(client) { initHelper(); }

// With no client given, each call asks Clients::im() afresh, so the helper follows whichever
// client is current at that moment.
outside::InstantMessagingClient& ChatDemoHelper::client() const { return client_ ? *client_ : outside::Clients::im(); }

// Observer removal keys on observerOwner_, the same object used when adding, so only this helper's
// observer goes.
ChatDemoHelper::~ChatDemoHelper() {
  platform::NotificationCenter::defaultCenter().removeObserver(&observerOwner_);
  client().removeClientDelegate(this);
  client().removeGroupManagerDelegate(this);
  client().removeContactManagerDelegate(this);
  client().removeChatroomManagerDelegate(this);
  client().removeChatManagerDelegate(this);
}

// Runs once from the constructor, before any event can reach the helper.
void ChatDemoHelper::initHelper() {
  client().addClientDelegate(this);
  client().addGroupManagerDelegate(this);
  client().addContactManagerDelegate(this);
  client().addChatroomManagerDelegate(this);
  client().addChatManagerDelegate(this);
  // Signing out ends the chat session too: otherwise the next person at this
  // device would chat as the previous member.
  platform::NotificationCenter::defaultCenter().addObserver(
      &observerOwner_, "userlogoutApp", [this](const platform::Notification&) { _clearHelper(); });
}

// The client's session lives on the main thread, so the loads are queued
// there rather than run on another thread; their answers are not needed.
void ChatDemoHelper::asyncPushOptions() {
  // A zero delay runs the call on the next pass of the event loop, after the current caller
  // returns.
  QTimer::singleShot(0, &observerOwner_, [this] { client().getPushOptionsFromServer(); });
}

void ChatDemoHelper::asyncGroupFromServer() {
  QTimer::singleShot(0, &observerOwner_, [this] {
    client().getJoinedGroups();
    client().getMyGroupsFromServer();
  });
}

void ChatDemoHelper::asyncConversationFromDB() {
  // A conversation whose latest message is null holds nothing to show, so it is removed from the
  // client.
  QTimer::singleShot(0, &observerOwner_, [this] {
    for (const auto& conversation : client().getAllConversations())
      if (!conversation->latestMessage()) client().deleteConversation(conversation->conversationId(), false);
  });
}

// The list is fetched on every call; an empty list means every group is announced.
bool ChatDemoHelper::_needShowNotification(const std::string& groupId) {
  const std::vector<std::string> ignored = client().getGroupsWithoutPushNotification();
  return std::find(ignored.begin(), ignored.end(), groupId) == ignored.end();
}

// Reached through the "userlogoutApp" observer added in initHelper.
void ChatDemoHelper::_clearHelper() { client().logout(false); }

ChatViewController* ChatDemoHelper::chatVC() const { return qobject_cast<ChatViewController*>(chatVC_.data()); }
void ChatDemoHelper::setChatVC(ChatViewController* chat) { chatVC_ = chat; }

void ChatDemoHelper::autoLoginDidComplete(const std::optional<outside::Error>& error) {
  // Any error counts as failure; a missing error means the automatic login succeeded and shows
  // nothing.
  if (error) alert("", "自动登录失败，请重新登录", "确定", kAutoLoginFailedTag);
}

void ChatDemoHelper::userAccountDidLoginFromOtherDevice() { postLoggedOut(); }

void ChatDemoHelper::userAccountDidRemoveFromServer() {
  alert(chat::localized("prompt"), chat::localized("loginUserRemoveFromServer"), chat::localized("ok"));
  postLoggedOut();
}

void ChatDemoHelper::didJoinGroup(const outside::ImGroup& group, const std::string& inviter, const std::string&) {
  alert(chat::localized("prompt"), chat::format("%@ invite you to group: %@ [%@]", {inviter, group.subject, group.groupId}),
        chat::localized("ok"));
}

void ChatDemoHelper::joinGroupRequestDidDecline(const std::string& groupId, const std::string& reason) {
  // The server's reason is shown as it came; only an empty reason falls back to the localised text
  // with the group id in its "%@".
  const std::string text = reason.empty() ? chat::format(chat::localized("group.beRefusedToJoin"), {groupId}) : reason;
  alert(chat::localized("prompt"), text, chat::localized("ok"));
}

void ChatDemoHelper::joinGroupRequestDidApprove(const outside::ImGroup& group) {
  alert(chat::localized("prompt"), chat::format(chat::localized("group.agreedAndJoined"), {group.subject}),
        chat::localized("ok"));
}

void ChatDemoHelper::friendRequestDidApprove(const std::string& username) {
  alert("", chat::format("%@同意了加好友申请", {username}), "确定");
}

void ChatDemoHelper::friendRequestDidDecline(const std::string& username) {
  alert("", chat::format("%@拒绝了加好友申请", {username}), "确定");
}
