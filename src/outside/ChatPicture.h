#pragma once
// A picture the member sends in the chat: made no larger than a phone screen
// needs (the longest side at most kLongestSide) and written as JPEG into the
// chat's own folder, from where it is uploaded and shown.
#include "platform/ImageLoader.h"

#include <QImage>
#include <QString>

#include <optional>
#include <string>

namespace outside {

inline constexpr int kChatPictureLongestSide = 1280;

// The picture as it is sent: scaled down when larger, on white where it was transparent.
QImage chatPicture(const QImage& picture);
// Writes chatPicture(picture) to a new file under the documents folder and
// answers its path; nullopt when it cannot be written.
std::optional<QString> saveChatPicture(const QImage& picture);

// Loads a received picture from the chat server's file store, and from nowhere
// else (no redirect leads out of it); one that failed is not fetched again.
void loadChatPicture(const std::string& url, QObject* context, platform::ImageLoader::Done done);

}  // namespace outside
