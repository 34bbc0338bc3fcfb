/*
 * Checks the desktop instant-messaging client in one process. It covers start-up with an app key,
 * registration and login with their error codes, and connection-state reports to delegates. It
 * also covers sending, which fails without a login, and conversations kept separately for each
 * account. Results are optional Errors that are empty on success, which is why successful calls
 * are checked with ASSERT_FALSE.
 */
#include "outside/InstantMessagingClient.h"

#include <gtest/gtest.h>

using namespace outside;

namespace {

// Records each connection state it is told of, in order.
struct ConnectionRecorder : ImClientDelegate {
  std::vector<ImConnectionState> states;
  void connectionStateDidChange(ImConnectionState state) override { states.push_back(state); }
};

class DesktopImTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImOptions options;
    options.appKey = "org#app";
    // An empty optional means the client started, and a non-empty app key is enough for that.
    ASSERT_FALSE(client->initialize(options));
  }
  // The default member initializer runs before SetUp, so each test gets its own new client.
  std::unique_ptr<InstantMessagingClient> client = makeDesktopInstantMessagingClient();
};

// Turns a result into its error code, with 0 standing for success.
int code(const std::optional<Error>& e) { return e ? e->code : 0; }

}  // namespace

TEST_F(DesktopImTest, UnknownUserIsRegisteredThenLogsIn) {
  // A user who was never registered gets kUserNotFound, and the client stays logged out.
  EXPECT_EQ(code(client->login("hx1001", "pw")), ImErrorCode::kUserNotFound);
  EXPECT_FALSE(client->isLoggedIn());

  EXPECT_FALSE(client->registerUser("hx1001", "pw"));
  EXPECT_FALSE(client->login("hx1001", "pw"));
  EXPECT_EQ(client->currentUsername(), "hx1001");

  // Registering a taken name fails whatever the password. A wrong password is an authentication
  // failure, not an unknown user.
  EXPECT_EQ(code(client->registerUser("hx1001", "other")), ImErrorCode::kUserAlreadyExist);
  EXPECT_EQ(code(client->login("hx1001", "other")), ImErrorCode::kUserAuthenticationFailed);
  EXPECT_EQ(client->currentUsername(), "hx1001") << "a refused login keeps the session";
}

TEST_F(DesktopImTest, RefusesEmptyCredentials) {
  const struct {
    const char* user;
    const char* password;
    int expected;
  } cases[] = {{"", "pw", ImErrorCode::kInvalidUsername}, {"hx", "", ImErrorCode::kInvalidPassword}};
  // Each empty field has its own code, and registration and login answer it alike.
  for (const auto& c : cases) {
    EXPECT_EQ(code(client->registerUser(c.user, c.password)), c.expected) << c.user << "/" << c.password;
    EXPECT_EQ(code(client->login(c.user, c.password)), c.expected) << c.user << "/" << c.password;
  }
}

// A client that was never initialized refuses every account call with kNotInitialized. An empty
// app key fails initialize with kInvalidAppKey and leaves the client uninitialized, so the login
// after it is still refused.
TEST(DesktopImStart, CallsBeforeStartOrWithoutKeyAreRefused) {
  auto client = makeDesktopInstantMessagingClient();
  EXPECT_EQ(code(client->login("hx", "pw")), ImErrorCode::kNotInitialized);
  EXPECT_EQ(code(client->registerUser("hx", "pw")), ImErrorCode::kNotInitialized);
  EXPECT_EQ(code(client->bindDeviceToken("token")), ImErrorCode::kNotInitialized);
  EXPECT_EQ(code(client->initialize(ImOptions{})), ImErrorCode::kInvalidAppKey);
  EXPECT_EQ(code(client->login("hx", "pw")), ImErrorCode::kNotInitialized);
}

TEST_F(DesktopImTest, SecondMemberReplacesTheFirstAndConnectionIsReportedOnce) {
  ConnectionRecorder recorder;
  // The same delegate is added twice, yet recorder.states expects one Connected and one
  // Disconnected, so a duplicate must not double the reports.
  client->addClientDelegate(&recorder);
  client->addClientDelegate(&recorder);
  ASSERT_FALSE(client->registerUser("a", "1"));
  ASSERT_FALSE(client->registerUser("b", "2"));

  ASSERT_FALSE(client->login("a", "1"));
  ASSERT_FALSE(client->login("a", "1"));  // every chat opening logs in again
  // Switching from a to b while connected reports no Disconnected and no second Connected; only
  // the logout reports one.
  ASSERT_FALSE(client->login("b", "2"));
  EXPECT_EQ(client->currentUsername(), "b");
  ASSERT_FALSE(client->logout(false));

  EXPECT_EQ(recorder.states, (std::vector{ImConnectionState::Connected, ImConnectionState::Disconnected}));
  client->removeClientDelegate(&recorder);
}

TEST_F(DesktopImTest, SendingNeedsALoginAndKeepsTheMessage) {
  ImMessage message;
  message.conversationId = "kefu";
  message.text = "hello";

  std::optional<Error> failure;
  // Without a login the callback still runs before sendMessage returns, with kUserNotLoggedIn and
  // the stored copy marked Failed.
  client->sendMessage(message, [&](const ImMessage& stored, const std::optional<Error>& e) {
    failure = e;
    EXPECT_EQ(stored.status, ImMessageStatus::Failed);
  });
  EXPECT_EQ(code(failure), ImErrorCode::kUserNotLoggedIn);

  ASSERT_FALSE(client->registerUser("m", "p"));
  ASSERT_FALSE(client->login("m", "p"));
  ImMessage sent;
  client->sendMessage(message, [&](const ImMessage& stored, const std::optional<Error>& e) {
    EXPECT_FALSE(e);
    sent = stored;
  });
  // Once logged in, the stored copy gets status Succeed, the current user as sender and a newly
  // made message id.
  EXPECT_EQ(sent.status, ImMessageStatus::Succeed);
  EXPECT_EQ(sent.from, "m");
  EXPECT_FALSE(sent.messageId.empty());

  auto conversation = client->getConversation("kefu", ConversationType::Chat, false);
  ASSERT_TRUE(conversation);
  EXPECT_EQ(conversation->allMessages().size(), 1u) << "what was typed without an account is not the member's";
  EXPECT_EQ(conversation->latestMessage()->messageId, sent.messageId);
  // The read ack returns no error, and it marks the message held in the conversation, which
  // latestMessage then shows.
  EXPECT_FALSE(client->sendMessageReadAck(sent));
  EXPECT_TRUE(conversation->latestMessage()->isReadAcked);
}

TEST_F(DesktopImTest, EmptyConversationsCanBeDeletedAfterLoading) {
  // With true a missing conversation is created; with false it is only looked up, giving null when
  // absent.
  client->getConversation("kefu", ConversationType::Chat, true);
  auto kept = client->getConversation("other", ConversationType::Chat, true);
  ImMessage m;
  m.messageId = "m1";
  m.conversationId = "other";
  kept->appendMessage(m);

  // Only conversations without a latest message are deleted, so kefu goes and other, which holds
  // m1, stays.
  for (const auto& c : client->getAllConversations())
    if (!c->latestMessage()) client->deleteConversation(c->conversationId(), false);

  const auto left = client->getAllConversations();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left.front()->conversationId(), "other");
  EXPECT_FALSE(client->getConversation("kefu", ConversationType::Chat, false));
}

// Conversations on the device belong to the chat account that had them: after
// its logout nobody else sees them (another account, or a visitor without
// one), and they are there again when it logs in again.
TEST_F(DesktopImTest, EachAccountSeesOnlyItsOwnConversationsAndGetsThemBack) {
  ASSERT_FALSE(client->registerUser("a", "1"));
  ASSERT_FALSE(client->registerUser("b", "2"));
  auto send = [&](const std::string& text) {
    ImMessage message;
    message.conversationId = "kefu";
    message.text = text;
    // An empty callback is allowed. The message is still stored in kefu, and it is marked failed
    // when nobody is logged in.
    client->sendMessage(message, {});
  };
  auto texts = [&] {
    std::vector<std::string> out;
    if (auto kefu = client->getConversation("kefu", ConversationType::Chat, false))
      for (const ImMessage& m : kefu->allMessages()) out.push_back(m.text);
    return out;
  };
  using Texts = std::vector<std::string>;

  ASSERT_FALSE(client->login("a", "1"));
  // storeAccount names the account whose conversations are visible, and it becomes empty at
  // logout.
  EXPECT_EQ(client->storeAccount(), "a");
  send("a's question");
  ASSERT_FALSE(client->logout(true));
  EXPECT_EQ(client->storeAccount(), "");
  EXPECT_EQ(texts(), Texts{}) << "a visitor";
  EXPECT_TRUE(client->getAllConversations().empty());
  send("a visitor's line");
  EXPECT_EQ(texts(), Texts{"a visitor's line"}) << "kept, failed, for the visitor to see";

  ASSERT_FALSE(client->login("b", "2"));
  EXPECT_EQ(texts(), Texts{}) << "another member sees neither";
  send("b's question");
  // b signs in with no logout between (a new member at the sign-in screen).
  ASSERT_FALSE(client->login("a", "1"));
  EXPECT_EQ(texts(), Texts{"a's question"});
  // A wrong password returns an error, yet a's conversations remain the ones shown.
  ASSERT_TRUE(client->login("a", "wrong"));
  EXPECT_EQ(texts(), Texts{"a's question"}) << "a refused login still shows the member's own";
  ASSERT_FALSE(client->logout(false));
  EXPECT_EQ(texts(), Texts{}) << "the earlier visitor's lines went with the member's session";
  ASSERT_FALSE(client->login("b", "2"));
  EXPECT_EQ(texts(), Texts{"b's question"});
}
