/*
 * Checks the in-memory conversation in two ways: paging backwards from a given message id, and how
 * deleting and marking messages read change the unread count and the latest message.
 */
#include "outside/ImConversation.h"

#include <gtest/gtest.h>

using namespace outside;

namespace {

// Builds a conversation of n received messages with ids m1 to mn in append order, so m1 is oldest
// and mn newest; none is read, which is why the next test starts at 3 unread.
std::unique_ptr<ImConversation> withMessages(int n) {
  auto c = std::make_unique<ImConversation>("kefu", ConversationType::Chat);
  for (int i = 1; i <= n; ++i) {
    ImMessage m;
    m.messageId = "m" + std::to_string(i);
    m.direction = ImMessageDirection::Receive;
    c->appendMessage(m);
  }
  return c;
}

std::vector<std::string> ids(const std::vector<ImMessage>& messages) {
  std::vector<std::string> out;
  for (const auto& m : messages) out.push_back(m.messageId);
  return out;
}

}  // namespace

// An empty or unknown start id pages from the newest end. From "" with 2 this gives m4 and m5, and
// from m4 it gives m2 and m3. From m2 with 5 it gives only m1, since no more exist. From m1 it
// gives nothing, and a count of 0 also gives nothing.
TEST(ImConversation, LoadsPagesOfEarlierMessagesOldestFirst) {
  const auto c = withMessages(5);
  const struct {
    const char* from;
    int count;
    std::vector<std::string> expected;
  } cases[] = {
      {"", 2, {"m4", "m5"}},        {"m4", 2, {"m2", "m3"}}, {"m2", 5, {"m1"}},
      {"m1", 3, {}},                {"unknown", 1, {"m5"}},  {"", 0, {}},
  };
  for (const auto& t : cases) EXPECT_EQ(ids(c->loadMessages(t.from, t.count)), t.expected) << t.from << " " << t.count;
}

TEST(ImConversation, DeletingAndReadingMessages) {
  auto c = withMessages(3);
  EXPECT_EQ(c->unreadMessagesCount(), 3);
  EXPECT_TRUE(c->markMessageAsRead("m1"));
  EXPECT_EQ(c->unreadMessagesCount(), 2);

  EXPECT_TRUE(c->deleteMessage("m3"));
  EXPECT_FALSE(c->deleteMessage("m3"));
  EXPECT_EQ(c->latestMessage()->messageId, "m2");

  c->deleteAllMessages();
  EXPECT_FALSE(c->latestMessage());
  EXPECT_EQ(c->unreadMessagesCount(), 0);
}
