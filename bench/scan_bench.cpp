// Scanning one camera-size frame (1280 x 720, grey, a Code 128 waybill drawn
// by zint in the middle): through the reader's decoding path
// (BarcodeDecoder, as camera frames and pictures reach it) and through zbar
// alone on the same bytes. The goal: our path within 1.2 times zbar alone,
// which leaves no room for copies or colour conversions per frame.
#include "platform/BarcodeDecoder.h"
#include "support/ZintPictures.h"

#include "Floors.h"

#include <benchmark/benchmark.h>

#include <zbar.h>

#include <string>

namespace {

const QImage& frame() {
  static const QImage f =
      testsupport::onFrame(testsupport::zintPicture(testsupport::kCode128, "SF1402837465512"), 1280, 720);
  return f;
}

void BM_ZbarAlone(benchmark::State& state) {
  const QImage& f = frame();
  zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_I25, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_t* image = zbar::zbar_image_create();
  zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image, 1280, 720);
  std::string text;
  for (auto _ : state) {
    zbar::zbar_image_set_data(image, f.constBits(), 1280 * 720, nullptr);
    if (zbar::zbar_scan_image(scanner, image) > 0)
      text = zbar::zbar_symbol_get_data(zbar::zbar_image_first_symbol(image));
    benchmark::DoNotOptimize(text);
  }
  zbar::zbar_image_set_data(image, nullptr, 0, nullptr);
  zbar::zbar_image_destroy(image);
  zbar::zbar_image_scanner_destroy(scanner);
  if (text != "SF1402837465512") state.SkipWithError("zbar did not read the waybill");
}
BENCHMARK(BM_ZbarAlone)->Unit(benchmark::kMillisecond);

// A camera frame's luma plane, as readFrame hands it on.
void BM_OurPathFrame(benchmark::State& state) {
  const QImage& f = frame();
  platform::BarcodeDecoder decoder;
  decoder.setEnabled(platform::BarcodeDecoder::Symbology::Interleaved2of5, false);
  std::vector<platform::BarcodeSymbol> symbols;
  for (auto _ : state) {
    symbols = decoder.decodeGrey(f.constBits(), f.width(), f.height(), static_cast<int>(f.bytesPerLine()));
    benchmark::DoNotOptimize(symbols);
  }
  if (symbols.size() != 1 || symbols.front().text != QLatin1String("SF1402837465512"))
    state.SkipWithError("our path did not read the waybill");
}
BENCHMARK(BM_OurPathFrame)->Unit(benchmark::kMillisecond);

// A grey picture, as a picture file reaches the decoder.
void BM_OurPathPicture(benchmark::State& state) {
  const QImage& f = frame();
  platform::BarcodeDecoder decoder;
  decoder.setEnabled(platform::BarcodeDecoder::Symbology::Interleaved2of5, false);
  std::vector<platform::BarcodeSymbol> symbols;
  for (auto _ : state) {
    symbols = decoder.decodeImage(f);
    benchmark::DoNotOptimize(symbols);
  }
  if (symbols.size() != 1 || symbols.front().text != QLatin1String("SF1402837465512"))
    state.SkipWithError("our path did not read the waybill");
}
BENCHMARK(BM_OurPathPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithFloors(argc, argv,
                              {{"BM_OurPathFrame", "BM_ZbarAlone", "(goal: at most 1.2)"},
                               {"BM_OurPathPicture", "BM_ZbarAlone", "(goal: at most 1.2)"}});
}
