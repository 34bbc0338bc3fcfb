#include "platform/QrCodeImage.h"

#include <qrencode.h>

#include <QPainter>

#include <memory>

namespace platform {

QImage qrCodeImage(const QString& text, int side) {
  if (text.isEmpty() || side < 1) return {};
  const QByteArray utf8 = text.toUtf8();
  // Version 0: the library picks the smallest that holds the data.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(utf8.size(), reinterpret_cast<const unsigned char*>(utf8.constData()), 0, QR_ECLEVEL_H),
      &QRcode_free);
  if (!code) return {};
  const int modules = code->width;
  const double module = static_cast<double>(side) / (modules + 2 * kQrQuietModules);
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (int y = 0; y < modules; ++y)
    for (int x = 0; x < modules; ++x)
      // The lowest bit of each byte says whether the module is dark.
      if (code->data[y * modules + x] & 1)
        painter.drawRect(QRectF((x + kQrQuietModules) * module, (y + kQrQuietModules) * module, module, module));
  return image;
}

}  // namespace platform
