#include "platform/BarcodeDecoder.h"

#include <zbar.h>

#include <cstring>

// zbar.h declares its C interface inside namespace zbar when read as C++.
using namespace zbar;

namespace platform {

namespace {

zbar_symbol_type_t zbarType(BarcodeDecoder::Symbology s) {
  switch (s) {
    case BarcodeDecoder::Symbology::Ean13: return ZBAR_EAN13;
    case BarcodeDecoder::Symbology::Ean8: return ZBAR_EAN8;
    case BarcodeDecoder::Symbology::UpcA: return ZBAR_UPCA;
    case BarcodeDecoder::Symbology::Code128: return ZBAR_CODE128;
    case BarcodeDecoder::Symbology::Code39: return ZBAR_CODE39;
    case BarcodeDecoder::Symbology::Interleaved2of5: return ZBAR_I25;
    case BarcodeDecoder::Symbology::QrCode: return ZBAR_QRCODE;
  }
  return ZBAR_NONE;
}

}  // namespace

struct BarcodeDecoder::Zbar {
  Zbar() : scanner(zbar_image_scanner_create()), image(zbar_image_create()) {
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  }
  ~Zbar() {
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
  }
  zbar_image_scanner_t* scanner;
  zbar_image_t* image;  // reused: each decode only points it at new bytes
};

BarcodeDecoder::BarcodeDecoder() : zbar_(std::make_unique<Zbar>()) {}

BarcodeDecoder::~BarcodeDecoder() = default;

void BarcodeDecoder::setEnabled(Symbology symbology, bool enabled) {
  zbar_image_scanner_set_config(zbar_->scanner, zbarType(symbology), ZBAR_CFG_ENABLE, enabled ? 1 : 0);
}

std::vector<BarcodeSymbol> BarcodeDecoder::decodeGrey(const std::uint8_t* bytes, int width, int height, int stride) {
  std::vector<BarcodeSymbol> found;
  if (!bytes || width <= 0 || height <= 0 || stride < width) return found;
  const std::uint8_t* rows = bytes;
  if (stride != width) {
    packed_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
      std::memcpy(packed_.data() + static_cast<std::size_t>(y) * width, bytes + static_cast<std::size_t>(y) * stride,
                  static_cast<std::size_t>(width));
    rows = packed_.data();
  }
  zbar_image_t* image = zbar_->image;
  zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // zbar only reads the bytes; no cleanup handler, so it never frees them.
  zbar_image_set_data(image, rows, static_cast<unsigned long>(width) * static_cast<unsigned long>(height), nullptr);
  if (zbar_scan_image(zbar_->scanner, image) > 0) {
    for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s)) {
      found.push_back({QString::fromLatin1(zbar_get_symbol_name(zbar_symbol_get_type(s))),
                       QString::fromUtf8(zbar_symbol_get_data(s), static_cast<int>(zbar_symbol_get_data_length(s)))});
    }
  }
  // The results belong to the image; forget the caller's bytes before they go.
  zbar_image_set_data(image, nullptr, 0, nullptr);
  return found;
}

std::vector<BarcodeSymbol> BarcodeDecoder::decodeImage(const QImage& picture) {
  if (picture.isNull()) return {};
  if (picture.format() == QImage::Format_Grayscale8)
    return decodeGrey(picture.constBits(), picture.width(), picture.height(), static_cast<int>(picture.bytesPerLine()));
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  return decodeGrey(grey.constBits(), grey.width(), grey.height(), static_cast<int>(grey.bytesPerLine()));
}

}  // namespace platform
