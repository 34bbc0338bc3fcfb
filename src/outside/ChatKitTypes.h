#pragma once
// Values of the chat kit: emotions and their pages, the model a message cell
// shows, and the rows of the message list (a time label or a message).
#include "outside/ImTypes.h"

#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace outside {

enum class EmotionKind : int { Emoji = 0, Picture = 2 };

struct Emotion {
  QString name;          // the text a picture emotion is sent as ("[示例1]")
  QString emotionId;     // "em1001"; for an emoji the emoji itself
  QString thumbnail;     // image name on its page
  QString original;      // image name shown in a message
  QString originalUrl;
  EmotionKind kind = EmotionKind::Emoji;
};

struct EmotionPage {
  EmotionKind kind = EmotionKind::Emoji;
  int rows = 3;
  int columns = 7;
  std::vector<Emotion> emotions;
  QString tabImage;  // an image name; for an emoji page the emoji itself
};

struct MessageModel {
  explicit MessageModel(ImMessage m) : message(std::move(m)) {}
  ImMessage message;
  QString avatarImage;
  QString avatarUrl;
  QString failImageName;
  QString nickname;
  bool isSender() const { return message.direction == ImMessageDirection::Send; }
  ImBodyType bodyType() const { return message.bodyType; }
  QString text() const { return QString::fromStdString(message.text); }
  // Set by the kit when the data source says the message is a picture emotion.
  std::optional<Emotion> emotion;
  // The size a picture message shows at, once known (its file read, or its
  // download arrived); the row's height follows it.
  mutable std::optional<QSize> pictureSize;
};

// A row of the message list: a time label, or a message.
using MessageRow = std::variant<QString, std::shared_ptr<MessageModel>>;

// The kit's own emoji, in the order of its emoji page.
const std::vector<QString>& chatKitEmoji();

}  // namespace outside
