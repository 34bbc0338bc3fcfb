// The community's friend-group and message records: one family with the
// toolbox's records (a BaseBean with its uid), starting empty whatever
// dictionary they are made from.
#include "community/CommunityModels.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

static_assert(std::is_base_of_v<util::BaseBean, GroupBean>);
static_assert(std::is_base_of_v<util::BaseBean, TempMessageListBean>);

TEST(CommunityModels, StartEmptyAsTheirBaseDoes) {
  const GroupBean group(Json{{"groupName", "同事"}, {"uid", "1001"}});
  EXPECT_TRUE(group.uid.empty());
  EXPECT_TRUE(group.groupName.empty());
  EXPECT_EQ(group.groupNum, 0);
  EXPECT_FALSE(group.isGroupOpen);

  const TempMessageListBean message(Json{{"message", "你好"}});
  EXPECT_TRUE(message.message.empty());
  EXPECT_EQ(message.time, 0);

  GroupFriend friends;
  EXPECT_EQ(friends.group, nullptr);
  EXPECT_TRUE(friends.indexPaths.empty());
  friends.group = std::make_shared<GroupBean>();
  friends.group->groupName = "同事";
  friends.friendsArray.emplace_back().friendName = "李雷";
  const util::BaseBean& base = *friends.group;
  EXPECT_TRUE(base.uid.empty());
  EXPECT_EQ(friends.friendsArray.front().friendName, "李雷");
}

}  // namespace
