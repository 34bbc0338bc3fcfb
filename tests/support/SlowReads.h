#pragma once
// A heavy picture whose decoding takes seconds: its bytes handed over at
// 100 KB a second, as a reader working through a large photo on a busy
// machine. Read to the end, noise(600) takes about 11 seconds.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

namespace slowreads {

// side x side pixels of noise, a picture that hardly compresses: about 3
// bytes a pixel in PNG or BMP, 2 in JPEG.
inline QByteArray noise(int side, const char* format = "PNG") {
  QImage image(side, side, QImage::Format_RGB32);
  QRandomGenerator random(11);
  for (int y = 0; y < side; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < side; ++x) line[x] = 0xff000000u | random.bounded(0x1000000u);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, 95);
  return bytes;
}

class SlowBuffer final : public QBuffer {
 public:
  explicit SlowBuffer(const QByteArray& bytes) {
    setData(bytes);
    open(QIODevice::ReadOnly);
  }

 protected:
  // Each read in full (Qt's PNG reader reads a short read's bytes over each
  // other), after as long as its bytes take.
  qint64 readData(char* data, qint64 max) override {
    const qint64 read = QBuffer::readData(data, max);
    QThread::usleep(static_cast<unsigned long>(std::max<qint64>(read, 0) * 10));
    return read;
  }
};

}  // namespace slowreads
