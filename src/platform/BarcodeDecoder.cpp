/*
 * Takes one scanner from the module's factory at construction and routes every decode through
 * decodeGrey, which hands zbar bytes whose rows lie end to end. Other pictures are first converted
 * to 8-bit grey, and strided buffers are copied into a buffer kept for reuse. With no factory the
 * scanner stays null and every call does nothing.
 */
#include "platform/BarcodeDecoder.h"

#include "platform/BarcodeModule.h"

#include <cstring>

namespace platform {

BarcodeDecoder::BarcodeDecoder(BarcodeModule* module) {
  if (!module) module = &BarcodeModule::shared();
  if (BarcodeScannerFactory* factory = module->factory()) scanner_ = factory->createScanner();
}

BarcodeDecoder::~BarcodeDecoder() = default;

void BarcodeDecoder::setEnabled(Symbology symbology, bool enabled) {
  if (scanner_) scanner_->setEnabled(symbology, enabled);
}

std::vector<BarcodeSymbol> BarcodeDecoder::decodeGrey(const std::uint8_t* bytes, int width, int height, int stride) {
  // A stride below width would run each row into the next, so such input returns an empty result.
  if (!scanner_ || !bytes || width <= 0 || height <= 0 || stride < width) return {};
  const std::uint8_t* rows = bytes;
  if (stride != width) {
    // packed_ keeps its capacity between calls, so frames of one size allocate once. Example:
    // width 100, stride 128 and height 50 copy 50 rows of 100 bytes, taken from offsets 0, 128,
    // 256 and so on.
    packed_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
      std::memcpy(packed_.data() + static_cast<std::size_t>(y) * width, bytes + static_cast<std::size_t>(y) * stride,
                  static_cast<std::size_t>(width));
    rows = packed_.data();
  }
  return scanner_->scanGrey(rows, width, height);
}

std::vector<BarcodeSymbol> BarcodeDecoder::decodeImage(const QImage& picture) {
  if (picture.isNull()) return {};
  // Already grey, so no conversion is needed; padding in bytesPerLine still sends it through the
  // packed copy.
  if (picture.format() == QImage::Format_Grayscale8)
    return decodeGrey(picture.constBits(), picture.width(), picture.height(), static_cast<int>(picture.bytesPerLine()));
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  return decodeGrey(grey.constBits(), grey.width(), grey.height(), static_cast<int>(grey.bytesPerLine()));
}

}  // namespace platform
