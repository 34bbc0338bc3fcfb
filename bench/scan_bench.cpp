// Scanning one camera-size frame (1280 x 720, grey, a Code 128 waybill drawn
// by zint in the middle): through the reader's decoding path
// (BarcodeDecoder, as camera frames and pictures reach it) and through zbar
// alone on the same bytes. The goal: our path within 1.2 times zbar alone,
// which leaves no room for copies or colour conversions per frame.
#include "platform/BarcodeDecoder.h"
#include "support/ZintPictures.h"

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
  std::size_t found = 0;
  for (auto _ : state) {
    const auto symbols = decoder.decodeGrey(f.constBits(), f.width(), f.height(), static_cast<int>(f.bytesPerLine()));
    found = symbols.size();
    benchmark::DoNotOptimize(found);
  }
  if (found != 1) state.SkipWithError("our path did not read the waybill");
}
BENCHMARK(BM_OurPathFrame)->Unit(benchmark::kMillisecond);

// A grey picture, as a picture file reaches the decoder.
void BM_OurPathPicture(benchmark::State& state) {
  const QImage& f = frame();
  platform::BarcodeDecoder decoder;
  decoder.setEnabled(platform::BarcodeDecoder::Symbology::Interleaved2of5, false);
  std::size_t found = 0;
  for (auto _ : state) {
    found = decoder.decodeImage(f).size();
    benchmark::DoNotOptimize(found);
  }
  if (found != 1) state.SkipWithError("our path did not read the waybill");
}
BENCHMARK(BM_OurPathPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
