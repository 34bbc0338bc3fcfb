#include "platform/Code128Image.h"

#include <QPainter>

#include <zint.h>

namespace platform {

namespace {

constexpr int kCode128 = 20;  // zint's BARCODE_CODE128
constexpr int kQuietModules = 10;

// One pixel a module, one row high: the bars of data, without a quiet zone.
QImage modules(const std::string& data) {
  zint_symbol* symbol = ZBarcode_Create();
  if (!symbol) return {};
  symbol->symbology = kCode128;
  symbol->scale = 0.5f;  // zint's raster: 2 pixels a module at scale 1
  symbol->height = 1;
  symbol->show_hrt = 0;
  symbol->whitespace_width = 0;
  QImage row;
  if (ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                 static_cast<int>(data.size()), 0) < ZINT_ERROR &&
      symbol->bitmap && symbol->bitmap_width > 0) {
    const QImage rgb(symbol->bitmap, symbol->bitmap_width, symbol->bitmap_height, symbol->bitmap_width * 3,
                     QImage::Format_RGB888);
    row = rgb.copy(0, 0, symbol->bitmap_width, 1).convertToFormat(QImage::Format_Grayscale8);
  }
  ZBarcode_Delete(symbol);
  return row;
}

}  // namespace

QImage code128Image(const std::string& data, QSize size) {
  if (data.empty() || size.isEmpty()) return {};
  const QImage bars = modules(data);
  if (bars.isNull()) return {};
  const int module = size.width() / (bars.width() + 2 * kQuietModules);
  if (module < 1) return {};
  QImage picture(size, QImage::Format_Grayscale8);
  picture.fill(Qt::white);
  QPainter p(&picture);
  const int left = (size.width() - bars.width() * module) / 2;
  for (int x = 0; x < bars.width(); ++x)
    if (qGray(bars.pixel(x, 0)) < 128) p.fillRect(left + x * module, 0, module, size.height(), Qt::black);
  return picture;
}

}  // namespace platform
