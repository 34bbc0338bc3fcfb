/*
 * Crops pictures to a centred square no larger than kAvatarSide, for both the file chooser and the
 * camera screen. chooseAvatarFile reads the chosen file through readAvatarFile, and both paths end
 * in squareAvatar.
 */
#include "account/AvatarPicture.h"

#include "platform/AlertPresenter.h"
#include "platform/PictureFile.h"

namespace account {

QImage squareAvatar(const QImage& picture) {
  if (picture.isNull()) return {};
  const int side = std::min(picture.width(), picture.height());
  // For 1200x900, side is 900 and the crop starts at (150, 0); 900 > 640, so it is scaled down to
  // 640x640. A 1000x600 picture gives a 600 square, returned unscaled.
  const QImage square =
      picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side).convertToFormat(QImage::Format_RGB32);
  return side > kAvatarSide ? square.scaled(kAvatarSide, kAvatarSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            : square;
}

std::optional<QImage> readAvatarFile(const QString& path) {
  // Read just large enough to cover the square it is cut to.
  const std::optional<QImage> picture =
      platform::readPictureFile(path, {QSize(kAvatarSide, kAvatarSide), Qt::KeepAspectRatioByExpanding});
  if (!picture) return std::nullopt;
  return squareAvatar(*picture);
}

void chooseAvatarFile(QWidget* parent, std::function<void(const QImage&)> picked) {
  platform::choosePictureFile(parent, QStringLiteral("选择头像"), [picked = std::move(picked)](const QString& path) {
    const std::optional<QImage> avatar = readAvatarFile(path);
    // An unreadable file gets the tip, and picked is not called.
    if (!avatar) return platform::showTipAlert(kUnreadablePicture);
    picked(*avatar);
  });
}

}  // namespace account
