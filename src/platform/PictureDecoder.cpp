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

void tellDecoded(QString* why, const QString& text) {
  if (why) *why = text;
}

// The bytes of source, until stop is asked: from then on every read fails.
// The raster readers read as they decode (libpng and libjpeg a few kilobytes
// at a time), so a stopped one gives up at its next read as on a file cut
// short, and holds its pixels no longer. Unbuffered, so that its position is
// always the source's.
class StoppableRead final : public QIODevice {
 public:
  StoppableRead(QIODevice* source, std::stop_token stop) : source_(source), stop_(std::move(stop)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!source_->isSequential()) QIODevice::seek(source_->pos());
  }
  bool isSequential() const override { return source_->isSequential(); }
  qint64 size() const override { return source_->size(); }
  bool seek(qint64 pos) override { return source_->seek(pos) && QIODevice::seek(pos); }
  qint64 bytesAvailable() const override {
    return QIODevice::bytesAvailable() + (isSequential() ? source_->bytesAvailable() : 0);
  }

 protected:
  qint64 readData(char* data, qint64 max) override { return stop_.stop_requested() ? -1 : source_->read(data, max); }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QIODevice* source_;
  std::stop_token stop_;
};

bool stopped(const std::stop_token& stop, QString* why) {
  if (!stop.stop_requested()) return false;
  tellDecoded(why, QStringLiteral("stopped"));
  return true;
}

// An SVG is drawn by our own means, within the decoding budget: Qt's reader
// would draw it to the end however long that takes.
QImage readSvg(QIODevice* device, const PictureBox& box, QString* why) {
  if (!device || device->size() > kMaxSvgBytes) {
    tellDecoded(why, QStringLiteral("an SVG larger than %1 bytes").arg(kMaxSvgBytes));
    return {};
  }
  const QDeadlineTimer deadline(kMaxDecodeMilliseconds);
  return drawSvgWithin(device->readAll(), [&box](QSize natural) { return targetSize(natural, box); }, deadline, why);
}

QImage readWithin(QImageReader& reader, const PictureBox& box, QString* why, const std::stop_token& stop = {}) {
  const QByteArray format = reader.format();
  if (format == "svg" || format == "svgz") return readSvg(reader.device(), box, why);
  reader.setAutoTransform(true);
  reader.setAllocationLimit(kAllocationLimitMegabytes);
  const QSize natural = reader.size();
  if (natural.isValid() && !natural.isEmpty()) {
    if (pixels(natural) > kMaxPicturePixels && !scalesWhileReading(reader.format())) {
      tellDecoded(why, QStringLiteral("%1x%2 pixels is more than a picture may have").arg(natural.width()).arg(natural.height()));
      return {};
    }
    const QSize target = targetSize(natural, box);
    if (target != natural) reader.setScaledSize(target);
  }
  QImage image = reader.read();
  if (stopped(stop, why)) return {};
  if (image.isNull()) {
    tellDecoded(why, reader.errorString());
    return {};
  }
  // A reader that could not tellDecoded the size beforehand read it whole (within
  // the allocation limit): it is made the size it is shown now.
  if (!natural.isValid() || natural.isEmpty()) {
    const QSize target = targetSize(image.size(), box);
    if (target != image.size()) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return image;
}

}  // namespace

QImage decodePicture(QIODevice* device, PictureBox box, QString* why, std::stop_token stop) {
  if (!device || stopped(stop, why)) return {};
  StoppableRead read(device, stop);
  QImageReader reader(&read);
  return readWithin(reader, box, why, stop);
}

QImage decodePicture(const QByteArray& bytes, PictureBox box, QString* why, std::stop_token stop) {
  if (bytes.isEmpty()) {
    tellDecoded(why, QStringLiteral("no bytes"));
    return {};
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return decodePicture(&buffer, box, why, std::move(stop));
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
