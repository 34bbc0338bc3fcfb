#pragma once
// Plain records of friend groups, messages and friend requests. Nothing in
// the application fills or reads them yet; they are kept for the friends and
// messages features they were made for. The models start empty.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>

// A group of friends. `uid` is the member the record belongs to, as in the
// other friend and message records.
struct GroupBean {
  QString uid;
  QString groupName;
  std::int64_t groupNum = 0;
  QString groupId;
  bool isGroupOpen = false;
};

// A group with its friends and the rows it shows while open.
struct GroupFriend {
  GroupBean group;
  QVariantList friendsArray;
  QVariantList indexPaths;  // empty at first
};

struct TempMessageListBean {
  QString uid;
  QString messageId;
  QString state;
  std::int64_t time = 0;
  QString personUrl;
  QString message;
  QString personId;
  QString type_mes;
};

struct FriendApply {
  QString applyId;
  QString friendId;
  QString friendName;
  QString friendUrl;
  QString applyState;
  QString behaviorState;
  QString message;
};
