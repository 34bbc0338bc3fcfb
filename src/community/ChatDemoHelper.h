#pragma once
// The application's one receiver of the instant-messaging client's events. It
// turns a few of them into alerts, posts "loginStateChange" with false when
// the member's chat account was logged in elsewhere or removed from the
// server, and offers the three loads start-up runs after an automatic login.
// It also ends the chat session when the member signs out ("userlogoutApp"),
// so the chat is never reachable as the previous member.
#include "outside/ImDelegates.h"

#include <QObject>
#include <QPointer>

#include <string>

namespace outside {
class InstantMessagingClient;
}
class ChatViewController;

class ChatDemoHelper final : public outside::ImClientDelegate,
                             public outside::ImChatManagerDelegate,
                             public outside::ImGroupManagerDelegate,
                             public outside::ImContactManagerDelegate,
                             public outside::ImChatroomManagerDelegate {
 public:
  static constexpr int kAutoLoginFailedTag = 100;

  // The process's instance, registered with the current client on first use
  // and kept for the life of the process.
  static ChatDemoHelper& shareHelper();
  // The process's instance if start-up has made it, else null.
  static ChatDemoHelper* existing();

  // Registered with this client; without one, with the current client, and
  // its calls go to whichever client is current when they are made.
  explicit ChatDemoHelper(outside::InstantMessagingClient* client = nullptr);
  ~ChatDemoHelper() override;

  void asyncPushOptions();
  void asyncGroupFromServer();
  void asyncConversationFromDB();
  // False for a group whose messages are not to be announced.
  bool _needShowNotification(const std::string& groupId);
  ChatViewController* _getCurrentChatView() { return nullptr; }
  // Logs the client out, keeping the device token bound.
  void _clearHelper();

  ChatViewController* chatVC() const;
  void setChatVC(ChatViewController* chat);

  // Client.
  void autoLoginDidComplete(const std::optional<outside::Error>& error) override;
  void userAccountDidLoginFromOtherDevice() override;
  void userAccountDidRemoveFromServer() override;
  // Groups.
  void didJoinGroup(const outside::ImGroup& group, const std::string& inviter, const std::string& message) override;
  void joinGroupRequestDidDecline(const std::string& groupId, const std::string& reason) override;
  void joinGroupRequestDidApprove(const outside::ImGroup& group) override;
  // Contacts.
  void friendRequestDidApprove(const std::string& username) override;
  void friendRequestDidDecline(const std::string& username) override;

 private:
  void initHelper();
  outside::InstantMessagingClient& client() const;

  outside::InstantMessagingClient* client_;
  QPointer<QObject> chatVC_;
  QObject observerOwner_;
};
