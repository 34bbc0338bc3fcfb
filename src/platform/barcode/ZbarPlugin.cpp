#include "ZbarPlugin.h"

#include <zbar.h>

// zbar.h declares its C interface inside namespace zbar when read as C++.
using namespace zbar;

namespace platform {

namespace {

zbar_symbol_type_t zbarType(BarcodeSymbology s) {
  switch (s) {
    case BarcodeSymbology::Ean13: return ZBAR_EAN13;
    case BarcodeSymbology::Ean8: return ZBAR_EAN8;
    case BarcodeSymbology::UpcA: return ZBAR_UPCA;
    case BarcodeSymbology::Code128: return ZBAR_CODE128;
    case BarcodeSymbology::Code39: return ZBAR_CODE39;
    case BarcodeSymbology::Interleaved2of5: return ZBAR_I25;
    case BarcodeSymbology::QrCode: return ZBAR_QRCODE;
  }
  return ZBAR_NONE;
}

class ZbarScanner : public BarcodeScanner {
 public:
  ZbarScanner() : scanner_(zbar_image_scanner_create()), image_(zbar_image_create()) {
    zbar_image_set_format(image_, zbar_fourcc('Y', '8', '0', '0'));
  }
  ~ZbarScanner() override {
    zbar_image_destroy(image_);
    zbar_image_scanner_destroy(scanner_);
  }

  void setEnabled(BarcodeSymbology symbology, bool enabled) override {
    zbar_image_scanner_set_config(scanner_, zbarType(symbology), ZBAR_CFG_ENABLE, enabled ? 1 : 0);
  }

  std::vector<BarcodeSymbol> scanGrey(const std::uint8_t* bytes, int width, int height) override {
    std::vector<BarcodeSymbol> found;
    zbar_image_set_size(image_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // zbar only reads the bytes; no cleanup handler, so it never frees them.
    zbar_image_set_data(image_, bytes, static_cast<unsigned long>(width) * static_cast<unsigned long>(height), nullptr);
    if (zbar_scan_image(scanner_, image_) > 0) {
      for (const zbar_symbol_t* s = zbar_image_first_symbol(image_); s; s = zbar_symbol_next(s)) {
        found.push_back({QString::fromLatin1(zbar_get_symbol_name(zbar_symbol_get_type(s))),
                         QString::fromUtf8(zbar_symbol_get_data(s), static_cast<int>(zbar_symbol_get_data_length(s)))});
      }
    }
    // The results belong to the image; forget the caller's bytes before they go.
    zbar_image_set_data(image_, nullptr, 0, nullptr);
    return found;
  }

 private:
  zbar_image_scanner_t* scanner_;
  zbar_image_t* image_;  // reused: each scan only points it at new bytes
};

}  // namespace

std::unique_ptr<BarcodeScanner> ZbarPlugin::createScanner() { return std::make_unique<ZbarScanner>(); }

}  // namespace platform
