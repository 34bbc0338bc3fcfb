#include "platform/PictureDecoder.h"

#include "platform/SvgWithin.h"
#include "platform/Window.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

qint64 pixels(QSize size) { return static_cast<qint64>(size.width()) * size.height(); }

// Qt's bound on one decoding, in megabytes: the cap at four bytes a pixel.
constexpr int kAllocationLimitMegabytes = static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024));

// Far above any drawing; the element count bounds its parse long before.
constexpr qint64 kMaxSvgBytes = 32 * 1024 * 1024;

// Readers that decode straight at a smaller size (libjpeg's scaled DCT, the
// SVG renderer): for them the stated size costs nothing. The others (PNG,
// GIF, BMP...) hold the whole picture before scaling it.
bool scalesWhileReading(const QByteArray& format) {
  return format == "jpeg" || format == "jpg" || format == "svg" || format == "svgz";
}

// natural scaled down to box (never up), then down to the cap.
QSize targetSize(QSize natural, const PictureBox& box) {
  QSize target = natural;
  if (box.size.isValid() && !box.size.isEmpty()) {
    const QSize scaled = natural.scaled(box.size, box.mode);
    if (pixels(scaled) < pixels(target)) target = scaled;
  }
  if (pixels(target) > kMaxPicturePixels) {
    const double shrink = std::sqrt(static_cast<double>(kMaxPicturePixels) / static_cast<double>(pixels(target)));
    target = QSize(static_cast<int>(target.width() * shrink), static_cast<int>(target.height() * shrink));
  }
  return target.expandedTo(QSize(1, 1));
}

void tell(QString* why, const QString& text) {
  if (why) *why = text;
}

// An SVG is drawn by our own means, within the decoding budget: Qt's reader
// would draw it to the end however long that takes.
QImage readSvg(QIODevice* device, const PictureBox& box, QString* why) {
  if (!device || device->size() > kMaxSvgBytes) {
    tell(why, QStringLiteral("an SVG larger than %1 bytes").arg(kMaxSvgBytes));
    return {};
  }
  const QDeadlineTimer deadline(kMaxDecodeMilliseconds);
  return drawSvgWithin(device->readAll(), [&box](QSize natural) { return targetSize(natural, box); }, deadline, why);
}

QImage readWithin(QImageReader& reader, const PictureBox& box, QString* why) {
  const QByteArray format = reader.format();
  if (format == "svg" || format == "svgz") return readSvg(reader.device(), box, why);
  reader.setAutoTransform(true);
  reader.setAllocationLimit(kAllocationLimitMegabytes);
  const QSize natural = reader.size();
  if (natural.isValid() && !natural.isEmpty()) {
    if (pixels(natural) > kMaxPicturePixels && !scalesWhileReading(reader.format())) {
      tell(why, QStringLiteral("%1x%2 pixels is more than a picture may have").arg(natural.width()).arg(natural.height()));
      return {};
    }
    const QSize target = targetSize(natural, box);
    if (target != natural) reader.setScaledSize(target);
  }
  QImage image = reader.read();
  if (image.isNull()) {
    tell(why, reader.errorString());
    return {};
  }
  // A reader that could not tell the size beforehand read it whole (within
  // the allocation limit): it is made the size it is shown now.
  if (!natural.isValid() || natural.isEmpty()) {
    const QSize target = targetSize(image.size(), box);
    if (target != image.size()) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return image;
}

}  // namespace

QImage decodePicture(QIODevice* device, PictureBox box, QString* why) {
  if (!device) return {};
  QImageReader reader(device);
  return readWithin(reader, box, why);
}

QImage decodePicture(const QByteArray& bytes, PictureBox box, QString* why) {
  if (bytes.isEmpty()) {
    tell(why, QStringLiteral("no bytes"));
    return {};
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return decodePicture(&buffer, box, why);
}

QImage decodePictureFile(const QString& path, PictureBox box, QString* why) {
  QImageReader reader(path);
  return readWithin(reader, box, why);
}

PictureBox windowPictureBox() {
  const QRect screen = mainScreenBounds();
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  const int side = static_cast<int>(std::ceil(std::max(screen.width(), screen.height()) * ratio));
  return PictureBox{QSize(side, side), Qt::KeepAspectRatio};
}

}  // namespace platform
