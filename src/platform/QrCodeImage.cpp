/*
 * Renders a text as a QR picture. The encoder from the given module, or else the shared module,
 * turns the UTF-8 bytes into a square grid. Each dark cell is painted black on white, shifted by
 * the quiet zone.
 */
#include "platform/QrCodeImage.h"

#include "platform/CodeImages.h"
#include "platform/CodeImagesModule.h"

#include <QPainter>

namespace platform {

QImage qrCodeImage(const QString& text, int side, CodeImagesModule* from) {
  if (text.isEmpty() || side < 1) return {};
  CodeEncoder* encoder = (from ? *from : CodeImagesModule::shared()).encoder();
  if (!encoder) return {};
  const QrModules code = encoder->qrCode(text.toUtf8());
  if (code.width <= 0) return {};
  const int modules = code.width;
  // The quiet zone counts on both sides: a 300-point side with 25 modules gives 300 / 31, about
  // 9.68 points per module.
  const double module = static_cast<double>(side) / (modules + 2 * kQrQuietModules);
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (int y = 0; y < modules; ++y)
    for (int x = 0; x < modules; ++x)
      if (code.dark[static_cast<std::size_t>(y * modules + x)])
        painter.drawRect(QRectF((x + kQrQuietModules) * module, (y + kQrQuietModules) * module, module, module));
  return image;
}

}  // namespace platform
