#include "CodeEncoderPlugin.h"

#include <qrencode.h>
#include <zint.h>

#include <memory>

namespace platform {

namespace {

constexpr int kCode128 = 20;  // zint's BARCODE_CODE128

}  // namespace

std::vector<bool> CodeEncoderPlugin::code128Bars(const std::string& data) {
  std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
  if (!symbol) return {};
  symbol->symbology = kCode128;
  symbol->scale = 0.5f;  // zint's raster: 2 pixels a module at scale 1
  symbol->height = 1;
  symbol->show_hrt = 0;
  symbol->whitespace_width = 0;
  if (ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                 static_cast<int>(data.size()), 0) >= ZINT_ERROR ||
      !symbol->bitmap || symbol->bitmap_width <= 0 || symbol->bitmap_height <= 0)
    return {};
  // The first row of the raster, one pixel (three bytes, RGB) a module.
  std::vector<bool> bars(static_cast<std::size_t>(symbol->bitmap_width));
  for (int x = 0; x < symbol->bitmap_width; ++x) {
    const unsigned char* rgb = symbol->bitmap + 3 * x;
    bars[static_cast<std::size_t>(x)] = (rgb[0] + rgb[1] + rgb[2]) < 3 * 128;
  }
  return bars;
}

QrModules CodeEncoderPlugin::qrCode(const QByteArray& bytes) {
  // Version 0: the library picks the smallest that holds the data.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                        QR_ECLEVEL_H),
      &QRcode_free);
  QrModules out;
  if (!code || code->width <= 0) return out;
  out.width = code->width;
  out.dark.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
  // The lowest bit of each byte says whether the module is dark.
  for (std::size_t i = 0; i < out.dark.size(); ++i) out.dark[i] = (code->data[i] & 1) != 0;
  return out;
}

}  // namespace platform
