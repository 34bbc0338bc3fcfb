// The home screen's entries: which ones ask for sign-in, and where the
// membership decides the way (the notice before a first shipment, share-to-earn
// or the membership status behind the invitation).
#include "HomeTestSupport.h"
#include "account/LoginViewController.h"
#include "community/ChatViewController.h"
#include "community/NewShareViewController.h"
#include "platform/BannerView.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "shell/HomeEntryButton.h"
#include "money/MemberInfoView.h"
#include "shipping/TrackViewController.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <functional>

using namespace hometest;

namespace {

// One home entry: name labels the trace, and press works the control the way a member would.
struct Entry {
  const char* name;
  std::function<void(MainPageViewController&)> press;
};

// The message entry is the custom view of the right bar item.
platform::Button* messageButton(MainPageViewController& home) {
  return qobject_cast<platform::Button*>(home.navigationItem().rightBarButtonItem()->customView());
}

// The order here must match the expected list in SignedInEachEntryOpensItsScreen, which is read by
// index.
const std::vector<Entry> kMemberEntries = {
    {"order", [](MainPageViewController& h) { h.orderButton()->click(); }},
    {"message", [](MainPageViewController& h) { messageButton(h)->click(); }},
    {"awaiting pick-up", [](MainPageViewController& h) { h.unreceiveButton()->click(); }},
    {"in transit", [](MainPageViewController& h) { h.sendingButton()->click(); }},
    {"signed for", [](MainPageViewController& h) { h.sighButton()->click(); }},
    {"customer service", [](MainPageViewController& h) { h.kefuButton()->click(); }},
    {"invitation", [](MainPageViewController& h) { h.inviteButton()->click(); }},
};

const std::vector<Entry> kLookupEntries = {
    {"lookup card", [](MainPageViewController& h) { h.searchOrderButton()->click(); }},
    {"search button", [](MainPageViewController& h) { h.searchButton()->click(); }},
    {"Return in the field",
     [](MainPageViewController& h) {
       // A number is set before Return so that the lookup has something to search for.
       h.orderNumberTF()->setText("SF1234567890");
       h.orderNumberTF()->setFocus();
       // Only a press is sent, synchronously, so the home screen reacts before press returns.
       QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
       QCoreApplication::sendEvent(h.orderNumberTF(), &press);
     }},
};

class HomeGates : public HomeTest {};

// Each gated entry pushes the login screen, giving a stack of two. backToHome then pops back to
// one without animation.
TEST_F(HomeGates, SignedOutTheMemberEntriesAskForSignIn) {
  open();
  for (const Entry& e : kMemberEntries) {
    SCOPED_TRACE(e.name);
    e.press(*home());
    EXPECT_EQ(topName(), "LoginViewController");
    EXPECT_EQ(stack()->viewControllers().size(), 2u);
    backToHome();
  }
  // Signed out, the customer service entry opens the login screen and never logs into messaging.
  EXPECT_TRUE(clients.im.loginCalls.empty());
}

TEST_F(HomeGates, WaybillLookupNeedsNoSignIn) {
  open();
  for (const Entry& e : kLookupEntries) {
    SCOPED_TRACE(e.name);
    e.press(*home());
    EXPECT_EQ(topName(), "SearchOrderViewController");
    backToHome();
  }
  EXPECT_FALSE(home()->orderNumberTF()->hasFocus()) << "Return gives up the keyboard";
}

TEST_F(HomeGates, SignedInEachEntryOpensItsScreen) {
  // Messaging credentials let customer service log in, and isVL "2" lets the order and invitation
  // entries pass their membership checks.
  signIn(Json{{"memberId", "7"}, {"hx_userId", "vlk7"}, {"hx_userPwd", "p7"}, {"isVL", "2"}});
  open();
  // Index 0, 1 and 2 are the awaiting pick-up, in transit and signed-for tabs of one shipment
  // screen.
  const std::vector<std::pair<const char*, Json>> expected = {
      {"WriteKuaiViewController", Json()},             {"MessageCenterViewController", Json()},
      {"TrackViewController", Json{{"index", 0}}},     {"TrackViewController", Json{{"index", 1}}},
      {"TrackViewController", Json{{"index", 2}}},     {"ChatViewController", Json()},
      {"NewShareViewController", Json{{"notPush", false}}},
  };
  for (std::size_t i = 0; i < kMemberEntries.size(); ++i) {
    SCOPED_TRACE(kMemberEntries[i].name);
    kMemberEntries[i].press(*home());
    EXPECT_EQ(topName(), expected[i].first);
    if (auto* share = qobject_cast<NewShareViewController*>(top()))
      EXPECT_EQ(share->notPush(), expected[i].second["notPush"].get<bool>());
    if (auto* shipments = qobject_cast<TrackViewController*>(top()))
      EXPECT_EQ(shipments->index(), expected[i].second["index"].get<int>());
    backToHome();
  }
}

TEST_F(HomeGates, OrderButtonShowsTheMembershipNoticeToNonMembersUntilAcknowledged) {
  struct Case {
    const char* name;
    Json isVL;
    bool acknowledged;
    bool notice;
  };
  // Only isVL "1" or the number 1 counts as a non-member. A missing or unknown value goes straight
  // to the form.
  const Case cases[] = {
      {"non-member, notice not yet acknowledged", "1", false, true},
      {"non-member, acknowledged", "1", true, false},
      {"non-member as a number", 1, false, true},
      {"member", "2", false, false},
      {"no isVL", nullptr, false, false},
      {"something else", "abc", false, false},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json record{{"memberId", "7"}};
    // A null case leaves isVL out of the record entirely.
    if (!c.isVL.is_null()) record["isVL"] = c.isVL;
    signIn(record);
    auto& defaults = platform::UserDefaults::standard();
    // Preferences persist across loop turns, so each case sets or clears the acknowledgement
    // itself.
    if (c.acknowledged) defaults.setString(MainPageViewController::kMembershipNoticeSeenKey, "1");
    else defaults.removeObject(MainPageViewController::kMembershipNoticeSeenKey);

    home()->orderButton()->click();
    // The notice is a child of the window, not a pushed screen, so the stack stays at one.
    auto* notice = window.findChild<MemberInfoView*>();
    EXPECT_EQ(notice != nullptr, c.notice);
    EXPECT_EQ(stack()->viewControllers().size(), c.notice ? 1u : 2u);
    if (!c.notice) EXPECT_EQ(topName(), "WriteKuaiViewController");
    if (notice) {
      EXPECT_EQ(notice->geometry(), QRect(0, 0, platform::Window::kWidth, platform::Window::kHeight));
      // Deleting the notice here means the next case starts without one.
      delete notice;
    }
    backToHome();
  }
}

TEST_F(HomeGates, AcknowledgingTheNoticeLetsTheOrderButtonThrough) {
  signIn(Json{{"memberId", "7"}, {"isVL", "1"}});
  open();
  home()->orderButton()->click();
  auto* notice = window.findChild<MemberInfoView*>();
  ASSERT_NE(notice, nullptr);
  notice->acknowledgeButton()->click();
  shelltest::runPendingEvents();
  EXPECT_EQ(window.findChild<MemberInfoView*>(), nullptr);
  EXPECT_EQ(platform::UserDefaults::standard().stringForKey(MainPageViewController::kMembershipNoticeSeenKey), "1");
  home()->orderButton()->click();
  EXPECT_EQ(topName(), "WriteKuaiViewController");
}

TEST_F(HomeGates, ClosingTheNoticeStoresNothing) {
  signIn(Json{{"memberId", "7"}, {"isVL", "1"}});
  open();
  home()->orderButton()->click();
  window.findChild<MemberInfoView*>()->closeButton()->click();
  shelltest::runPendingEvents();
  EXPECT_FALSE(platform::UserDefaults::standard().contains(MainPageViewController::kMembershipNoticeSeenKey));
  home()->orderButton()->click();
  EXPECT_NE(window.findChild<MemberInfoView*>(), nullptr);
}

TEST_F(HomeGates, InvitationOpensShareToEarnForMembersOnly) {
  // Both the string "2" and the number 2 count as members. Anything else opens the membership
  // status.
  const std::pair<Json, const char*> cases[] = {
      {"2", "NewShareViewController"},  {2, "NewShareViewController"},       {"1", "VIPStatusViewController"},
      {nullptr, "VIPStatusViewController"}, {"x", "VIPStatusViewController"},
  };
  open();
  for (const auto& [isVL, screen] : cases) {
    SCOPED_TRACE(isVL.dump());
    Json record{{"memberId", "7"}};
    if (!isVL.is_null()) record["isVL"] = isVL;
    signIn(record);
    home()->inviteButton()->click();
    EXPECT_EQ(topName(), screen);
    backToHome();
  }
}

TEST_F(HomeGates, CustomerServiceLogsIntoMessagingWhenTheRecordHasAMemberId) {
  struct Case {
    const char* name;
    Json record;
    std::optional<outside::Error> loginAnswer;
    bool logsIn;
  };
  const Case cases[] = {
      {"member id", Json{{"memberId", "7"}, {"hx_userId", "vlk7"}, {"hx_userPwd", "p7"}}, std::nullopt, true},
      {"login refused", Json{{"memberId", "7"}, {"hx_userId", "vlk7"}, {"hx_userPwd", "p7"}},
       outside::Error{202, "auth"}, true},
      {"no member id", Json{{"hx_userId", "vlk7"}, {"hx_userPwd", "p7"}}, std::nullopt, false},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clients.im.loginCalls.clear();
    clients.im.loginReplies.clear();
    // A queued refusal is the messaging login's reply. An empty queue stands for the nullopt case.
    if (c.loginAnswer) clients.im.loginReplies.push_back(c.loginAnswer);
    signIn(c.record);
    // Opening the side menu first shows that the customer service entry closes it.
    container->showSideBarControllerWithDirection(MainViewController::kOpen);
    home()->kefuButton()->click();
    // Login is attempted whenever memberId is present, even when it will be refused. The chat
    // opens either way.
    ASSERT_EQ(clients.im.loginCalls.size(), c.logsIn ? 1u : 0u);
    if (c.logsIn) {
      EXPECT_EQ(clients.im.loginCalls[0].username, "vlk7");
      EXPECT_EQ(clients.im.loginCalls[0].password, "p7");
    }
    EXPECT_EQ(topName(), "ChatViewController");
    auto* chat = qobject_cast<ChatViewController*>(top());
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->conversation()->conversationId(), "kefu");
    EXPECT_EQ(chat->conversation()->type(), outside::ConversationType::Chat);
    EXPECT_FALSE(container->sideBarShowing());
    backToHome();
  }
}

TEST_F(HomeGates, MenuButtonOpensTheSideMenu) {
  open();
  qobject_cast<platform::Button*>(home()->navigationItem().leftBarButtonItem()->customView())->click();
  EXPECT_TRUE(container->sideBarShowing());
}

TEST_F(HomeGates, SignInLinkShowsOnlyWhileSignedOut) {
  open();
  EXPECT_TRUE(home()->loginButton()->isVisible());
  home()->loginButton()->click();
  EXPECT_EQ(topName(), "LoginViewController");
  // The sign-in happens while the login screen is on top. The home screen shows the change once it
  // is back on top.
  signIn(Json{{"memberId", "7"}, {"memberName", "张小明"}});
  backToHome();
  EXPECT_FALSE(home()->loginButton()->isVisible());
  EXPECT_EQ(home()->greetingLabel()->text(), "你好，张小明");
}

}  // namespace
