// The event handler: which client events become alerts and which post
// "loginStateChange" with false, driven through the scriptable client; and the
// chat session ending with the member's sign-out.
#include "community/ChatDemoHelper.h"
#include "outside/FakeClients.h"
#include "platform/AlertPresenter.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using outside::FakeInstantMessagingClient;
using outside::ImGroup;

namespace {

// Fixture that drives the helper through the scriptable messaging client. Each "loginStateChange"
// is recorded together with the number of alerts shown by then, so a case also checks whether the
// alert came before the notification.
class ChatDemoHelperTest : public ::testing::Test {
 protected:
  ChatDemoHelperTest() {
    platform::NotificationCenter::defaultCenter().addObserver(
        &observer, "loginStateChange", [this](const platform::Notification& n) {
          // For example, "loginStateChange:false after 1 alerts" means that one alert was already
          // shown when false was posted.
          events.push_back("loginStateChange:" + n.object.dump() + " after " + std::to_string(alerts.shown.size()) +
                           " alerts");
        });
  }
  outside::ScopedFakeClients clients;
  FakeInstantMessagingClient& im = clients.im;
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  // Built after scopedAlerts, so the recorder is installed before the helper exists; the
  // constructor body that adds the observer runs after all members are initialized.
  ChatDemoHelper helper{&clients.im};
  QObject observer;
  std::vector<std::string> events;
};

}  // namespace

TEST_F(ChatDemoHelperTest, EachEventGivesItsAlertOrNotificationAndTheRestNothing) {
  struct Case {
    const char* name;
    std::function<void(FakeInstantMessagingClient&)> fire;
    std::vector<std::string> alert;  // title, message, button; empty: none
    // 0 for every alert except the one for a failed automatic login, which carries
    // kAutoLoginFailedTag.
    int tag;
    std::vector<std::string> events;
  };
  using C = outside::ImClientDelegate;
  using G = outside::ImGroupManagerDelegate;
  using K = outside::ImContactManagerDelegate;
  // The other device case posts false with no alert, and the removed case alerts first and then
  // posts false. Invitations, friend requests and messages that arrive while no chat is open give
  // neither an alert nor a notification.
  const std::vector<Case> cases = {
      {"auto login failed", [](auto& im) { im.forEachClientDelegate([](C& d) { d.autoLoginDidComplete(outside::Error{1, "x"}); }); },
       {"", "自动登录失败，请重新登录", "确定"}, ChatDemoHelper::kAutoLoginFailedTag, {}},
      {"auto login done", [](auto& im) { im.forEachClientDelegate([](C& d) { d.autoLoginDidComplete(std::nullopt); }); }, {}, 0, {}},
      {"other device", [](auto& im) { im.forEachClientDelegate([](C& d) { d.userAccountDidLoginFromOtherDevice(); }); },
       {}, 0, {"loginStateChange:false after 0 alerts"}},
      {"removed", [](auto& im) { im.forEachClientDelegate([](C& d) { d.userAccountDidRemoveFromServer(); }); },
       {"提示", "你的聊天账号已被服务器移除", "确定"}, 0, {"loginStateChange:false after 1 alerts"}},
      {"joined group", [](auto& im) { im.forEachGroupManagerDelegate([](G& d) { d.didJoinGroup(ImGroup{"g1", "快递群"}, "kefu", ""); }); },
       {"提示", "kefu invite you to group: 快递群 [g1]", "确定"}, 0, {}},
      {"declined with reason", [](auto& im) { im.forEachGroupManagerDelegate([](G& d) { d.joinGroupRequestDidDecline("g1", "满员"); }); },
       {"提示", "满员", "确定"}, 0, {}},
      {"declined without reason", [](auto& im) { im.forEachGroupManagerDelegate([](G& d) { d.joinGroupRequestDidDecline("g1", ""); }); },
       {"提示", "加入群组g1被拒绝", "确定"}, 0, {}},
      {"accepted", [](auto& im) { im.forEachGroupManagerDelegate([](G& d) { d.joinGroupRequestDidApprove(ImGroup{"g1", "快递群"}); }); },
       {"提示", "已同意你加入群组快递群", "确定"}, 0, {}},
      {"friend agreed", [](auto& im) { im.forEachContactManagerDelegate([](K& d) { d.friendRequestDidApprove("kefu"); }); },
       {"", "kefu同意了加好友申请", "确定"}, 0, {}},
      {"friend declined", [](auto& im) { im.forEachContactManagerDelegate([](K& d) { d.friendRequestDidDecline("kefu"); }); },
       {"", "kefu拒绝了加好友申请", "确定"}, 0, {}},
      {"messages while no chat is open", [](auto& im) {
         outside::ImMessage m;
         m.text = "hi";
         im.forEachChatManagerDelegate([&m](outside::ImChatManagerDelegate& d) { d.messagesDidReceive({m}); });
       }, {}, 0, {}},
      {"invited to a group", [](auto& im) { im.forEachGroupManagerDelegate([](G& d) { d.groupInvitationDidReceive("g1", "kefu", ""); }); }, {}, 0, {}},
      {"friend invitation", [](auto& im) { im.forEachContactManagerDelegate([](K& d) { d.friendRequestDidReceive("kefu", "hi"); }); }, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so each case counts only its own alerts and events.
    alerts.shown.clear();
    events.clear();
    c.fire(im);
    if (c.alert.empty()) {
      EXPECT_TRUE(alerts.shown.empty());
    } else {
      ASSERT_EQ(alerts.shown.size(), 1u);
      EXPECT_EQ(alerts.shown[0].title, c.alert[0]);
      EXPECT_EQ(alerts.shown[0].message, c.alert[1]);
      EXPECT_EQ(alerts.shown[0].buttons, std::vector<std::string>{c.alert[2]});
      EXPECT_EQ(alerts.shown[0].tag, c.tag);
    }
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(ChatDemoHelperTest, SigningOutEndsTheChatSession) {
  ASSERT_FALSE(im.login("vlk13800138000", "pw"));
  // The helper answers the sign-out by logging out of messaging once, with false as the argument.
  platform::NotificationCenter::defaultCenter().post("userlogoutApp");
  EXPECT_EQ(im.logoutCalls, std::vector<bool>{false}) << "logged out, the device token kept";
}

TEST_F(ChatDemoHelperTest, TheLoadsDropEmptyConversationsAndIgnoreErrors) {
  // Passing true creates this conversation with no messages; only "kefu", which has an imported
  // message, should survive the loads.
  im.getConversation("empty", outside::ConversationType::Chat, true);
  outside::ImMessage kept;
  kept.conversationId = "kefu";
  kept.text = "hi";
  im.importMessages({kept});
  // Both loads get errors, and they must fail without showing anything.
  im.pushOptionsReply.error = outside::Error{1, "down"};
  im.groupsFromServerReply.error = outside::Error{1, "down"};
  helper.asyncGroupFromServer();
  helper.asyncConversationFromDB();
  helper.asyncPushOptions();
  // Lets the asynchronous loads finish before the conversations are counted.
  QCoreApplication::processEvents();
  ASSERT_EQ(im.getAllConversations().size(), 1u);
  EXPECT_EQ(im.getAllConversations()[0]->conversationId(), "kefu");
  EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ChatDemoHelperTest, GroupsWithoutNotificationAreNotAnnounced) {
  im.groupsWithoutPushNotification = {"quiet"};
  // A group listed in groupsWithoutPushNotification is not announced, and any other group is.
  EXPECT_FALSE(helper._needShowNotification("quiet"));
  EXPECT_TRUE(helper._needShowNotification("loud"));
}
