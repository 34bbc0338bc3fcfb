#pragma once
// Plain records of friend groups, messages and friend requests, of the same
// family as the friend and message records of util/Models.h. Nothing in the
// application fills or reads them yet; they are kept for the friends and
// messages features they were made for. The models start empty.
#include "platform/TableView.h"
#include "util/Models.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A group of friends; `uid` (from the base) is the member the record belongs to.
class GroupBean : public util::BaseBean {
 public:
  using BaseBean::BaseBean;
  std::string groupName;
  std::int64_t groupNum = 0;
  std::string groupId;
  bool isGroupOpen = false;
};

// A group with its friends and the rows it shows while open.
class GroupFriend {
 public:
  GroupFriend() = default;
  std::shared_ptr<GroupBean> group;
  std::vector<util::FriendBean> friendsArray;
  std::vector<platform::IndexPath> indexPaths;  // empty at first
};

class TempMessageListBean : public util::BaseBean {
 public:
  using BaseBean::BaseBean;
  std::string messageId;
  std::string state;
  std::int64_t time = 0;
  std::string personUrl;
  std::string message;
  std::string personId;
  std::string type_mes;
};

class FriendApply {
 public:
  std::string applyId;
  std::string friendId;
  std::string friendName;
  std::string friendUrl;
  std::string applyState;
  std::string behaviorState;
  std::string message;
};
