#pragma once
// The one decoding path of the barcode reader, for camera frames and picture
// files alike: grey bytes to zbar (in the barcode module, loaded with the
// first decoder). A frame whose rows lie end to end (the luma plane of a
// camera frame, a grey picture of even width) is scanned where it lies,
// without a copy. Without the module every decode finds nothing.
#include "platform/Barcode.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class BarcodeModule;

class BarcodeDecoder {
 public:
  using Symbology = BarcodeSymbology;

  // The scanner comes from module, the program's own when null.
  explicit BarcodeDecoder(BarcodeModule* module = nullptr);
  ~BarcodeDecoder();
  BarcodeDecoder(const BarcodeDecoder&) = delete;
  BarcodeDecoder& operator=(const BarcodeDecoder&) = delete;

  // False when the barcode module could not be loaded.
  bool available() const { return scanner_ != nullptr; }

  // zbar's enable setting of one symbology.
  void setEnabled(Symbology symbology, bool enabled);

  // Decodes a grey picture of width x height bytes, `stride` bytes from one
  // row to the next (at least width). Sizes that do not describe the bytes
  // decode nothing.
  std::vector<BarcodeSymbol> decodeGrey(const std::uint8_t* bytes, int width, int height, int stride);
  // Any picture: turned grey once, then decodeGrey. A null picture decodes nothing.
  std::vector<BarcodeSymbol> decodeImage(const QImage& picture);

 private:
  std::unique_ptr<BarcodeScanner> scanner_;
  std::vector<std::uint8_t> packed_;  // rows packed end to end, when a stride leaves gaps
};

}  // namespace platform
