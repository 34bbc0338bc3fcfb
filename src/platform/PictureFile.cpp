#include "platform/PictureFile.h"

#include "platform/Log.h"

#include <QFileDialog>
#include <QImageReader>

namespace platform {

namespace {

// The file a test chose for the person; null while no test does.
std::optional<QString>& injectedChoice() {
  static std::optional<QString> path;
  return path;
}

}  // namespace

std::optional<QImage> readPictureFile(const QString& path, PictureBox box) {
  QString why;
  QImage picture = decodePictureFile(path, box, &why);
  if (picture.isNull()) {
    qCInfo(lcPlatform) << "not a picture:" << path << why;
    return std::nullopt;
  }
  return picture;
}

void choosePictureFile(QWidget* parent, const QString& title, std::function<void(const QString& path)> picked) {
  if (injectedChoice()) {
    if (picked) picked(*injectedChoice());
    return;
  }
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  // Not the blocking static dialog: the window keeps running while a file is chosen.
  auto* dialog = new QFileDialog(parent, title);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilter(QStringLiteral("图片 (%1)").arg(patterns.join(QLatin1Char(' '))));
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [picked = std::move(picked)](const QString& path) {
    if (picked) picked(path);
  });
  dialog->open();
}

ScopedPictureFileChoice::ScopedPictureFileChoice(QString path) { injectedChoice() = std::move(path); }
ScopedPictureFileChoice::~ScopedPictureFileChoice() { injectedChoice().reset(); }
void ScopedPictureFileChoice::setPath(QString path) { injectedChoice() = std::move(path); }

}  // namespace platform
