#pragma once
// zbar over grey pictures: the one decoding path of the barcode reader, for
// camera frames and picture files alike. A frame whose rows lie end to end
// (the luma plane of a camera frame, a grey picture of even width) is
// scanned where it lies, without a copy.
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct BarcodeSymbol {
  QString type;  // zbar's name of the symbology: "CODE-128", "EAN-13", ...
  QString text;  // the decoded data, as UTF-8
};

class BarcodeDecoder {
 public:
  // The symbologies a reader may switch; every other keeps zbar's default.
  enum class Symbology { Ean13, Ean8, UpcA, Code128, Code39, Interleaved2of5, QrCode };

  BarcodeDecoder();
  ~BarcodeDecoder();
  BarcodeDecoder(const BarcodeDecoder&) = delete;
  BarcodeDecoder& operator=(const BarcodeDecoder&) = delete;

  // zbar's enable setting of one symbology.
  void setEnabled(Symbology symbology, bool enabled);

  // Decodes a grey picture of width x height bytes, `stride` bytes from one
  // row to the next (at least width). Sizes that do not describe the bytes
  // decode nothing.
  std::vector<BarcodeSymbol> decodeGrey(const std::uint8_t* bytes, int width, int height, int stride);
  // Any picture: turned grey once, then decodeGrey. A null picture decodes nothing.
  std::vector<BarcodeSymbol> decodeImage(const QImage& picture);

 private:
  struct Zbar;
  std::unique_ptr<Zbar> zbar_;
  std::vector<std::uint8_t> packed_;  // rows packed end to end, when a stride leaves gaps
};

}  // namespace platform
