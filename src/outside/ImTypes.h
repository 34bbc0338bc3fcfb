#pragma once
// Values exchanged with the instant-messaging client.
#include "outside/Error.h"
#include "platform/Json.h"

#include <optional>
#include <string>

namespace outside {

// Error codes of the instant-messaging service.
struct ImErrorCode {
  static constexpr int kGeneral = 1;
  static constexpr int kNotInitialized = 2;
  static constexpr int kInvalidAppKey = 100;
  static constexpr int kInvalidUsername = 101;
  static constexpr int kInvalidPassword = 102;
  static constexpr int kUserNotLoggedIn = 201;
  static constexpr int kUserAuthenticationFailed = 202;
  static constexpr int kUserAlreadyExist = 203;
  static constexpr int kUserNotFound = 204;
  static constexpr int kMessageNotFound = 500;
  // Sending a picture or file.
  static constexpr int kFileUnreadable = 600;
  static constexpr int kFileServiceUnavailable = 601;
  static constexpr int kFileTooLarge = 602;
  static constexpr int kFileUploadFailed = 603;
};

// Options the client is initialised with. The server fields matter only when
// enableDnsConfig is off (a developer's own server).
struct ImOptions {
  std::string appKey;
  std::string apnsCertName;
  bool enableConsoleLog = false;
  bool isSandbox = false;
  bool enableDnsConfig = true;
  int chatPort = 0;
  std::string chatServer;
  std::string restServer;
};

enum class ImConnectionState { Connected, Disconnected };

enum class ConversationType : int { Chat = 0, GroupChat = 1, ChatRoom = 2 };

enum class ImBodyType : int { Text = 1, Image = 2, Video = 3, Location = 4, Voice = 5, File = 6, Command = 7 };

enum class ImMessageDirection { Send, Receive };

enum class ImMessageStatus { Pending, Delivering, Succeed, Failed };

struct ImMessage {
  std::string messageId;
  std::string conversationId;
  ConversationType chatType = ConversationType::Chat;
  ImMessageDirection direction = ImMessageDirection::Send;
  std::string from;
  std::string to;
  ImBodyType bodyType = ImBodyType::Text;
  std::string text;        // text body, command action, or a file's display name
  std::string localPath;   // media and files
  std::string remotePath;  // media and files
  double latitude = 0;
  double longitude = 0;
  std::string address;
  int duration = 0;  // voice and video, seconds
  Json ext = Json::object();
  long long timestamp = 0;  // milliseconds since the epoch
  ImMessageStatus status = ImMessageStatus::Pending;
  bool isRead = false;
  bool isReadAcked = false;
};

struct ImGroup {
  std::string groupId;
  std::string subject;
};

struct ImChatroom {
  std::string chatroomId;
  std::string subject;
};

enum class ImGroupLeaveReason { BeRemoved, Destroyed, UserLeave };

// How pushed messages are shown on the device.
struct ImPushOptions {
  std::string displayName;
  bool showMessageText = false;
  bool noDisturb = false;
};

// A value fetched from the service, with the error when it could not be.
template <typename T>
struct ImResult {
  T value{};
  std::optional<Error> error;
};

}  // namespace outside
