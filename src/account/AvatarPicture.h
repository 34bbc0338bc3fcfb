#pragma once
// Where a new avatar comes from: a picture file chosen in the desktop's own
// file chooser, or a frame of the camera (AvatarCameraViewController). Either
// is cropped square about its centre, as the phone's picture editor crops an
// avatar, and made no larger than the service keeps.
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace account {

// What a file that is no picture the machine can read is told.
inline constexpr const char* kUnreadablePicture = "无法读取该图片，请选择其他图片";

// The side of an avatar at most.
inline constexpr int kAvatarSide = 640;

// The largest square centred in picture, at most kAvatarSide points a side.
QImage squareAvatar(const QImage& picture);
// The picture of a file, read with the formats this machine supports no
// larger than the avatar needs, made square; nullopt when it does not decode.
std::optional<QImage> readAvatarFile(const QString& path);
// The desktop's file chooser over parent, without blocking the window; a
// chosen file that reads is handed over square, one that does not is told.
void chooseAvatarFile(QWidget* parent, std::function<void(const QImage&)> picked);

}  // namespace account
