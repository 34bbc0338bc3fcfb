#pragma once
// Pictures whose few bytes claim 5792 x 5792 pixels: decoded whole, 134 MB,
// and as much again for the pixmap made of it.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace hugepictures {

inline QByteArray encoded(int w, int h, const char* format = "PNG", QImage::Format pixels = QImage::Format_RGB32) {
  QImage image(w, h, pixels);
  image.fill(Qt::white);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// A few kilobytes of PNG.
inline QByteArray png() {
  static const QByteArray bytes = encoded(5792, 5792, "PNG", QImage::Format_Mono);
  return bytes;
}

// 118 bytes of SVG.
inline QByteArray svg() {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="5792" height="5792"><rect width="9" height="9" fill="red"/></svg>)";
}

}  // namespace hugepictures
