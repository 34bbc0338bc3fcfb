// A stream of heavy pictures through the image loader and its own decoder, as
// a chat or a list full of photos brings them: an 8 MB picture every half
// second, ten in all. In the second run a picture whose decoding would go on
// for 20 seconds (its bytes read at 100 KB a second) comes first: given up at
// its budget, it stops, so the stream should take as long as without it (the
// floor) and hold no more memory.
//
// Counters: at_once = most decodings running at once (the loader allows
// three); held_mb = most resident memory above the start while the stream
// decodes; hung_s = how long the hanging decoding went on.
#include "platform/ImageLoader.h"
#include "platform/PictureDecoder.h"
#include "support/SlowReads.h"

#include "Floors.h"
#include "ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <atomic>

namespace {

constexpr int kStream = 10;
constexpr int kApartMs = 500;

// About 8 MB.
const QByteArray& heavy() {
  static const QByteArray bytes = slowreads::noise(1650);
  return bytes;
}

// About 2 MB: 20 seconds at 100 KB a second.
const QByteArray& hanging() {
  static const QByteArray bytes = slowreads::noise(820);
  return bytes;
}

void BM_PictureStream(benchmark::State& state) {
  const bool withHanging = state.range(0) == 1;
  std::atomic<int> running{0};
  std::atomic<int> atOnce{0};
  std::atomic<qint64> hungMs{0};
  long heldKb = 0;
  int shown = 0;
  heavy();
  hanging();
  for (auto _ : state) {
    platform::ImageLoader loader(
        [](const QUrl& url, auto done) { done(true, url.path() == QLatin1String("/hanging") ? hanging() : heavy()); },
        [&](const QByteArray& bytes, const platform::PictureBox& box, std::stop_token stop) {
          const int now = ++running;
          for (int most = atOnce; now > most && !atOnce.compare_exchange_weak(most, now);) {
          }
          QImage image;
          if (bytes.size() == hanging().size()) {
            QElapsedTimer hung;
            hung.start();
            slowreads::SlowBuffer device(bytes);
            image = platform::decodePicture(&device, box, nullptr, stop);
            hungMs = hung.elapsed();
          } else {
            image = platform::decodePicture(bytes, box, nullptr, stop);
          }
          --running;
          return image;
        });
    malloc_trim(0);
    const long before = bench::statusKb("VmRSS:");
    if (withHanging) loader.load("http://host/hanging", nullptr, [](const QPixmap&) {});
    int sent = 0;
    int answered = 0;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      heldKb = std::max(heldKb, bench::statusKb("VmRSS:") - before);
      if (sent < kStream && clock.elapsed() >= sent * kApartMs) {
        loader.load(QStringLiteral("http://host/%1").arg(sent++), nullptr, [&](const QPixmap& picture) {
          if (!picture.isNull()) ++shown;
          if (++answered == kStream) loop.quit();
        });
      }
    });
    tick.start(10);
    loop.exec();
    tick.stop();
    platform::ImageLoader::waitForDecodings();
  }
  state.counters["at_once"] = atOnce.load();
  state.counters["held_mb"] = static_cast<double>(heldKb) / 1024;
  if (withHanging) state.counters["hung_s"] = static_cast<double>(hungMs) / 1000;
  if (shown != kStream * state.iterations()) state.SkipWithError("a picture of the stream did not show");
}
BENCHMARK(BM_PictureStream)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QLoggingCategory::setFilterRules(QStringLiteral("velko.*=false"));
  return bench::runWithFloors(argc, argv,
                              {{"BM_PictureStream/1/iterations:1/real_time", "BM_PictureStream/0/iterations:1/real_time",
                                "(the floor: no hanging decoding; goal: about 1)"}});
}
