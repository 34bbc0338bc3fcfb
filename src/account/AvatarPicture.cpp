#include "account/AvatarPicture.h"

#include "platform/AlertPresenter.h"
#include "platform/Log.h"

#include <QFileDialog>
#include <QImageReader>
#include <QPointer>

namespace account {

QImage squareAvatar(const QImage& picture) {
  if (picture.isNull()) return {};
  const int side = std::min(picture.width(), picture.height());
  const QImage square =
      picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side).convertToFormat(QImage::Format_RGB32);
  return side > 640 ? square.scaled(640, 640, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : square;
}

std::optional<QImage> readAvatarFile(const QString& path) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  // A camera-sized picture is plenty for an avatar; a huge one is refused
  // before it is decoded into memory.
  reader.setAllocationLimit(256);
  const QImage picture = reader.read();
  if (picture.isNull()) {
    qCInfo(lcApp) << "avatar: not a picture:" << reader.errorString();
    return std::nullopt;
  }
  return squareAvatar(picture);
}

void chooseAvatarFile(QWidget* parent, std::function<void(const QImage&)> picked) {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  // Not the blocking static dialog: the window keeps running while a file is chosen.
  auto* dialog = new QFileDialog(parent, QStringLiteral("选择头像"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilter(QStringLiteral("图片 (%1)").arg(patterns.join(QLatin1Char(' '))));
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [picked = std::move(picked)](const QString& path) {
    const std::optional<QImage> avatar = readAvatarFile(path);
    if (!avatar) return platform::showTipAlert(kUnreadablePicture);
    picked(*avatar);
  });
  dialog->open();
}

}  // namespace account
