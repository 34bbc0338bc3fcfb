#pragma once
// Plain model classes for friends, messages and message groups, with their
// bases, and an error object. Each starts empty: the initialisers that take a
// dictionary ignore it, as the models have always done; nothing fills them
// from a reply.
#include "platform/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace util {

class BaseBean {
 public:
  BaseBean() = default;
  explicit BaseBean(const Json&) {}
  virtual ~BaseBean() = default;
  std::string uid;
};

class BaseModel {
 public:
  BaseModel() = default;
  explicit BaseModel(const Json&) {}
  virtual ~BaseModel() = default;
  std::string errorCode;
  std::string errMsg;
  std::vector<Json> arrData;
};

class FriendBean : public BaseBean {
 public:
  using BaseBean::BaseBean;
  std::string friendName, friendUrl, friendId, friendRemark, groupId;
};

class MessageListBean : public BaseBean {
 public:
  using BaseBean::BaseBean;
  std::string messageId, state;
  std::int64_t time = 0;
  std::string friendUrl, message, friendId, type_mes;
};

class TempMessageGroupBean : public BaseBean {
 public:
  using BaseBean::BaseBean;
  std::string personName, personUrl, personId;
  std::int64_t messageTime = 0;
  std::int64_t unreadCount = 0;
  std::string resourceId, typeId, message;
};

class MessageGroupBean : public BaseBean {
 public:
  using BaseBean::BaseBean;
  bool isStick = false;
  std::string friendName, friendUrl, friendId, friendRemark;
  std::int64_t messageTime = 0;
  std::string message, messageId;
  std::int64_t unreadCount = 0;
  std::string messageType;
};

struct Timeline {
  std::int32_t groupTime = 0;
  std::int32_t friendTime = 0;
};

struct NewMessageCount {
  std::int64_t newFriendCount = 0;
  std::int64_t newFriendMessageCount = 0;
  std::int64_t newPersonMessageCount = 0;
  std::int64_t newSystemMessageCount = 0;
};

class CommonError {
 public:
  CommonError() = default;
  explicit CommonError(std::string message) : errorMessage(std::move(message)) {}
  std::string errorMessage;
};

// Strings shared in memory only, one instance for the process; nothing is
// persisted.
class GlobalData {
 public:
  static GlobalData& sharedGlobalData();
  // Every string back to empty.
  void restore();
  void saveUserName(const std::string& userName, const std::string& password);

  std::string strUserId, strContentId, strContent, strPushTag, strViewPush, strTel, strUserName, strUserPwd;
  std::string strShareContent, strShareImage, strShareUrl;

 private:
  GlobalData() = default;
};

}  // namespace util
