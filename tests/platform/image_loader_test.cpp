// Pictures from the network: placeholder first, picture later, one download
// per address, memory by address, and nothing but a placeholder for addresses,
// answers and bytes that are no use.
#include "HugePictures.h"
#include "platform/Button.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/PictureDecoder.h"
#include "support/PngBytes.h"
#include "support/SlowReads.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

using platform::ImageLoader;
using testsupport::png;
using testsupport::waitUntil;

namespace {

class ImageLoaderTest : public ::testing::Test {
 protected:
  struct Fetch {
    QUrl url;
    std::function<void(bool, const QByteArray&)> done;
  };
  std::vector<Fetch> fetches;
  ImageLoader loader{[this](const QUrl& url, auto done) { fetches.push_back({url, std::move(done)}); }};
  platform::ScopedImageLoader scoped{loader};
};

TEST_F(ImageLoaderTest, PlaceholderFirstThenThePicture) {
  platform::ImageView view;
  platform::setImageWithURL(&view, "http://host/a.png", "icon_sy_grzx");
  EXPECT_FALSE(view.image().isNull()) << "the placeholder";
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_EQ(fetches[0].url, QUrl("http://host/a.png"));
  const qint64 placeholder = view.image().cacheKey();
  fetches[0].done(true, png(30, 20));
  EXPECT_EQ(view.image().cacheKey(), placeholder) << "decoded away from the main thread, answered later";
  EXPECT_TRUE(waitUntil([&] { return view.image().size() == QSize(30, 20); }));
}

TEST_F(ImageLoaderTest, OneDownloadPerAddressThenFromMemory) {
  platform::ImageView a, b, c;
  platform::Button button;
  platform::setImageWithURL(&a, "https://host/x.png");
  platform::setImageWithURL(&b, "https://host/x.png");
  platform::setImageWithURL(&button, "https://host/x.png", {}, platform::Button::State::Selected);
  ASSERT_EQ(fetches.size(), 1u);
  fetches[0].done(true, png(8, 8));
  ASSERT_TRUE(waitUntil([&] { return loader.pendingCount() == 0; }));
  EXPECT_EQ(a.image().size(), QSize(8, 8));
  EXPECT_EQ(b.image().size(), QSize(8, 8));
  EXPECT_EQ(button.image(platform::Button::State::Selected).size(), QSize(8, 8));
  platform::setImageWithURL(&c, "https://host/x.png");
  EXPECT_EQ(fetches.size(), 1u);
  EXPECT_EQ(c.image().size(), QSize(8, 8));
}

TEST_F(ImageLoaderTest, UnusableAnswersLeaveThePlaceholderAndAreTriedAgainLater) {
  struct Case {
    const char* name;
    bool ok;
    QByteArray body;
  };
  const Case cases[] = {{"unreachable", false, {}}, {"not a picture", true, "<html>500</html>"}, {"empty", true, {}},
                        {"cut short", true, png(10, 10).left(40)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fetches.clear();
    platform::ImageView view;
    platform::setImageWithURL(&view, "http://host/bad.png", "icon_sy_grzx");
    const qint64 placeholder = view.image().cacheKey();
    ASSERT_EQ(fetches.size(), 1u);
    fetches[0].done(c.ok, c.body);
    ASSERT_TRUE(waitUntil([&] { return loader.pendingCount() == 0; }));
    EXPECT_EQ(view.image().cacheKey(), placeholder);
    EXPECT_TRUE(loader.cached("http://host/bad.png").isNull());
  }
}

TEST_F(ImageLoaderTest, OnlyHttpAddressesAreFetched) {
  for (const char* url : {"", "file:///etc/passwd", "qrc:/images/navbg.svg", "data:image/png;base64,AAAA", "http://",
                          "javascript:alert(1)", "not an address"}) {
    SCOPED_TRACE(url);
    platform::ImageView view;
    platform::setImageWithURL(&view, url, "icon_sy_grzx");
    EXPECT_FALSE(view.image().isNull());
  }
  EXPECT_TRUE(fetches.empty());
}

TEST_F(ImageLoaderTest, TheLatestAddressOfAViewWins) {
  platform::ImageView view;
  platform::setImageWithURL(&view, "http://host/old.png");
  platform::setImageWithURL(&view, "http://host/new.png");
  ASSERT_EQ(fetches.size(), 2u);
  fetches[1].done(true, png(5, 5));
  fetches[0].done(true, png(9, 9));
  ASSERT_TRUE(waitUntil([&] { return loader.pendingCount() == 0; }));
  EXPECT_EQ(view.image().size(), QSize(5, 5));
}

TEST_F(ImageLoaderTest, AnswersForViewsThatAreGoneAreDropped) {
  auto* view = new platform::ImageView();
  platform::setImageWithURL(view, "http://host/a.png");
  delete view;
  fetches[0].done(true, png(4, 4));
  ASSERT_TRUE(waitUntil([&] { return loader.pendingCount() == 0; }));
  EXPECT_FALSE(loader.cached("http://host/a.png").isNull()) << "kept for the next view";
}

TEST_F(ImageLoaderTest, MemoryKeepsTheMostRecentlyUsedWithinItsBudget) {
  // Pictures are kept at most at the window's size: as many of those as a
  // quarter of the budget holds, then four more of the same size.
  const int side = platform::windowPictureBox().size.width();
  const int perPicture = side * side * 4 / 1024;
  const int fit = ImageLoader::kCacheKilobytes / perPicture;
  const QByteArray bytes = png(side, side);
  for (int i = 0; i < fit + 1; ++i) {
    loader.load(QStringLiteral("http://host/%1.png").arg(i), nullptr, [](const QPixmap&) {});
    fetches.back().done(true, bytes);
    ASSERT_TRUE(waitUntil([&] { return loader.pendingCount() == 0; }));
    if (i == fit - 1) loader.load("http://host/0.png", nullptr, [](const QPixmap&) {});  // used again
  }
  EXPECT_FALSE(loader.cached("http://host/0.png").isNull());
  EXPECT_TRUE(loader.cached("http://host/1.png").isNull());
  EXPECT_FALSE(loader.cached(QStringLiteral("http://host/%1.png").arg(fit)).isNull());
}

TEST_F(ImageLoaderTest, APictureClaimingHugeDimensionsIsScaledToTheWindowOrRefusedAndNeverKept) {
  const QSize box = platform::windowPictureBox().size;
  struct Case {
    const char* url;
    QByteArray bytes;
    QSize shown;  // empty: refused
  };
  const Case cases[] = {{"http://host/huge.png", hugepictures::png(), QSize()},
                        {"http://host/huge.svg", hugepictures::svg(), box},
                        {"http://host/wide.png", png(box.width() * 2, box.height() / 2),
                         QSize(box.width() * 2, box.height() / 2).scaled(box, Qt::KeepAspectRatio)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    fetches.clear();
    platform::ImageView view;
    platform::setImageWithURL(&view, c.url, "icon_sy_grzx");
    const qint64 placeholder = view.image().cacheKey();
    ASSERT_EQ(fetches.size(), 1u);
    fetches[0].done(true, c.bytes);
    ASSERT_TRUE(waitUntil([&] { return loader.pendingCount() == 0; }));
    if (c.shown.isEmpty()) {
      EXPECT_EQ(view.image().cacheKey(), placeholder);
      EXPECT_TRUE(loader.cached(c.url).isNull());
    } else {
      EXPECT_EQ(view.image().size(), c.shown);
      EXPECT_EQ(loader.cached(c.url).size(), c.shown);
    }
  }
}

TEST_F(ImageLoaderTest, ALoaderGoneWhileAPictureDecodesHearsNothing) {
  bool answered = false;
  {
    ImageLoader gone{[this](const QUrl& url, auto done) { fetches.push_back({url, std::move(done)}); }};
    gone.load("http://host/slow.svg", nullptr, [&](const QPixmap&) { answered = true; });
    ASSERT_EQ(fetches.size(), 1u);
    fetches[0].done(true, hugepictures::svg());
  }
  // The decoding thread finishes after the loader is gone.
  ImageLoader::waitForDecodings();
  testsupport::runPendingEvents();
  EXPECT_FALSE(answered);
}

// An SVG that parses quickly and takes minutes to draw: polygons, each
// crossing the whole picture many times, at half opacity.
QByteArray slowSvg(int polygons) {
  QRandomGenerator random(7);
  QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4000" height="4000">)";
  for (int i = 0; i < polygons; ++i) {
    svg += "<polygon opacity=\"0.5\" fill=\"#" + QByteArray::number(random.bounded(0xffffff), 16) + "\" points=\"";
    for (int p = 0; p < 12; ++p)
      svg += QByteArray::number(random.bounded(4000)) + "," + QByteArray::number(random.bounded(4000)) + " ";
    svg += "\"/>";
  }
  return svg + "</svg>";
}

// More elements than any drawing has, each of them tiny.
QByteArray crowdedSvg(int elements) {
  QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)";
  for (int i = 0; i < elements; ++i) svg += "<rect width=\"1\" height=\"1\"/>";
  return svg + "</svg>";
}

TEST_F(ImageLoaderTest, HeavySvgPicturesFailAsBrokenOnesAndTheSmallPictureBehindThemShows) {
  std::vector<std::string> answered;
  auto record = [&answered](std::string name) {
    return [&answered, name](const QPixmap& p) { answered.push_back(name + (p.isNull() ? " broken" : " shown")); };
  };
  loader.load("http://host/slow.svg", nullptr, record("slow"));
  loader.load("http://host/crowded.svg", nullptr, record("crowded"));
  loader.load("http://host/small.png", nullptr, record("small"));
  ASSERT_EQ(fetches.size(), 3u);
  fetches[0].done(true, slowSvg(15000));
  fetches[1].done(true, crowdedSvg(60000));
  fetches[2].done(true, png(64, 64));
  // Drawn to the end, the slow one alone takes minutes.
  ASSERT_TRUE(waitUntil([&] { return answered.size() == 3; }, 30000)) << answered.size() << " answered";
  std::sort(answered.begin(), answered.end());
  EXPECT_EQ(answered, (std::vector<std::string>{"crowded broken", "slow broken", "small shown"}));
  // The drawing stopped itself: no thread goes on with it into the program's end.
  EXPECT_TRUE(ImageLoader::waitForDecodings(5000));
}

// The program's shared thread pool as a two-core machine has it, while it
// lives: pictures must not wait behind the program's other work there.
struct TwoCorePool {
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int threads = pool.maxThreadCount();
  TwoCorePool() { pool.setMaxThreadCount(2); }
  ~TwoCorePool() { pool.setMaxThreadCount(threads); }
  TwoCorePool(const TwoCorePool&) = delete;
  TwoCorePool& operator=(const TwoCorePool&) = delete;
};

// Fetches answered when the test says.
struct Fetches {
  std::vector<std::function<void(bool, const QByteArray&)>> done;
  ImageLoader::Fetcher fetcher() {
    return [this](const QUrl&, auto answer) { done.push_back(std::move(answer)); };
  }
};

// The pictures answered, by name: "name shown" or "name broken".
struct Answers {
  std::vector<std::string> names;
  ImageLoader::Done of(std::string name) {
    return [this, name](const QPixmap& p) { names.push_back(name + (p.isNull() ? " broken" : " shown")); };
  }
  bool has(const std::string& answer) const { return std::find(names.begin(), names.end(), answer) != names.end(); }
  std::vector<std::string> sorted() const {
    std::vector<std::string> all = names;
    std::sort(all.begin(), all.end());
    return all;
  }
};

// Decodings of "stuck" bytes that nothing stops (a reader stuck in a
// library) until release; other bytes decode as usual. Counts the decodings
// running at once, and what each started on: the stuck bytes, or "picture".
// Outlives the loaders it decodes for, and lets every decoding end before it
// goes.
struct StuckDecodings {
  std::atomic<bool> release{false};
  std::atomic<int> running{0};
  std::atomic<int> mostAtOnce{0};
  std::atomic<int> stuckEnded{0};
  std::mutex mutex;
  std::vector<QByteArray> started;

  ImageLoader::Decoder decoder() {
    return [this](const QByteArray& bytes, const platform::PictureBox& box, std::stop_token) {
      const bool stuck = bytes.startsWith("stuck");
      {
        std::lock_guard lock(mutex);
        started.push_back(stuck ? bytes : QByteArray("picture"));
      }
      const int now = ++running;
      for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {
      }
      QImage image;
      if (stuck) {
        while (!release) QThread::msleep(5);
        ++stuckEnded;
        image = QImage(2, 2, QImage::Format_RGB32);
      } else {
        image = platform::decodePicture(bytes, box);
      }
      --running;
      return image;
    };
  }
  int startedOn(const QByteArray& what) {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count(started.begin(), started.end(), what));
  }
  ~StuckDecodings() {
    release = true;
    ImageLoader::waitForDecodings();
  }
};

// Two heavy pictures and a small one behind them, all downloaded at once:
// the heavy ones are given up at their budget, and the small one shows.
void twoHeavyAndASmallOne(ImageLoader& loader, Fetches& fetched, Answers& answered, const QByteArray& heavy) {
  for (const char* name : {"heavy", "heavy2", "small"})
    loader.load(QStringLiteral("http://host/%1").arg(name), nullptr, answered.of(name));
  ASSERT_EQ(fetched.done.size(), 3u);
  fetched.done[0](true, heavy);
  fetched.done[1](true, heavy);
  fetched.done[2](true, png(64, 64));
  ASSERT_TRUE(waitUntil([&] { return answered.names.size() == 3; }, 30000)) << answered.names.size() << " answered";
  // Both places were held until the budget of one ran out; then the small
  // one got that place. The two started together: either may run out first,
  // and the other before or after the small one is drawn.
  EXPECT_NE(answered.names.front(), "small shown");
  EXPECT_EQ(answered.sorted(), (std::vector<std::string>{"heavy broken", "heavy2 broken", "small shown"}));
  EXPECT_EQ(loader.pendingCount(), 0);
}

TEST(ImageLoaderBudget, ADecodingPastItsBudgetIsABrokenPictureAndFreesItsPlaceForTheNext) {
  TwoCorePool twoCores;
  StuckDecodings stuck;
  Fetches fetched;
  ImageLoader loader{fetched.fetcher(), stuck.decoder()};
  Answers answered;
  ASSERT_NO_FATAL_FAILURE(twoHeavyAndASmallOne(loader, fetched, answered, "stuck"));
  stuck.release = true;
  EXPECT_TRUE(ImageLoader::waitForDecodings(10000));
  // The program's shared pool lent the decodings nothing.
  EXPECT_EQ(twoCores.pool.activeThreadCount(), 0);
  testsupport::runPendingEvents();
  EXPECT_EQ(stuck.stuckEnded, 2);
  EXPECT_EQ(answered.names.size(), 3u) << "a decoding that ends late answers nobody";
  EXPECT_TRUE(loader.cached("http://host/heavy").isNull());
}

// Heavy pictures whose decoding reads slowly (seconds to the end); the
// others decode as usual. Counts the heavy decodings that ended, and those of
// them that ended with a picture.
struct SlowDecodings {
  std::atomic<int> heavyEnded{0};
  std::atomic<int> heavyPictures{0};
  ImageLoader::Decoder decoder() {
    return [this](const QByteArray& bytes, const platform::PictureBox& box, std::stop_token stop) {
      if (bytes.size() < 64 * 1024) return platform::decodePicture(bytes, box, nullptr, stop);
      slowreads::SlowBuffer device(bytes);
      QImage image = platform::decodePicture(&device, box, nullptr, stop);
      if (!image.isNull()) ++heavyPictures;
      ++heavyEnded;
      return image;
    };
  }
  ~SlowDecodings() { ImageLoader::waitForDecodings(); }
};

TEST(ImageLoaderBudget, HeavyPicturesGivenUpStopDecodingAndTheSmallOneBesideThemShows) {
  SlowDecodings slow;
  Fetches fetched;
  ImageLoader loader{fetched.fetcher(), slow.decoder()};
  Answers answered;
  ASSERT_NO_FATAL_FAILURE(twoHeavyAndASmallOne(loader, fetched, answered, slowreads::noise(600)));
  // Given up, each stopped at its next read: read to the end, they would go
  // on for seconds more.
  EXPECT_TRUE(ImageLoader::waitForDecodings(2000));
  EXPECT_EQ(slow.heavyEnded, 2);
  EXPECT_EQ(slow.heavyPictures, 0);
}

TEST(ImageLoaderDecodingThreads, NeverMoreRunThanTheCapAndAPictureWaitingForAThreadHasItsWholeBudget) {
  TwoCorePool twoCores;
  StuckDecodings stuck;
  Fetches fetchedA, fetchedB;
  // Two loaders share the threads: a stream of heavy pictures, one every
  // half second, and one heavy picture with a small one behind it.
  ImageLoader a{fetchedA.fetcher(), stuck.decoder()};
  ImageLoader b{fetchedB.fetcher(), stuck.decoder()};
  Answers answered;
  constexpr int kStream = 8;
  for (int i = 0; i < kStream; ++i)
    a.load(QStringLiteral("http://host/a%1").arg(i), nullptr, answered.of("a" + std::to_string(i)));
  b.load("http://host/b", nullptr, answered.of("b"));
  b.load("http://host/small", nullptr, answered.of("small"));
  ASSERT_EQ(fetchedA.done.size(), std::size_t{kStream});
  ASSERT_EQ(fetchedB.done.size(), 2u);
  fetchedA.done[0](true, "stuck a0");
  fetchedA.done[1](true, "stuck a1");
  fetchedB.done[0](true, "stuck b");
  // Every thread is taken: the small picture waits for one.
  fetchedB.done[1](true, png(64, 64));
  QObject stream;
  for (int i = 2; i < kStream; ++i)
    QTimer::singleShot((i - 1) * 500, &stream, [&fetchedA, i] { fetchedA.done[i](true, "stuck a" + QByteArray::number(i)); });
  // The three running are given up at their budget; a2 and a3 take their
  // places and wait for threads too, behind the small picture.
  ASSERT_TRUE(waitUntil([&] { return answered.names.size() >= 3; }, 30000));
  EXPECT_FALSE(waitUntil([&] { return stuck.mostAtOnce > ImageLoader::kMaxDecodingThreads; }, 500));
  EXPECT_EQ(answered.sorted(), (std::vector<std::string>{"a0 broken", "a1 broken", "b broken"}))
      << "the small picture has waited longer than a budget, but none of it has run";
  EXPECT_EQ(stuck.startedOn("picture"), 0);
  // The stuck ones end: the small picture starts, and has its whole budget.
  stuck.release = true;
  ASSERT_TRUE(waitUntil([&] { return a.pendingCount() == 0 && b.pendingCount() == 0; }, 30000));
  EXPECT_TRUE(answered.has("small shown"));
  EXPECT_TRUE(answered.has("a" + std::to_string(kStream - 1) + " shown"));
  EXPECT_TRUE(ImageLoader::waitForDecodings(10000));
  EXPECT_EQ(stuck.mostAtOnce, ImageLoader::kMaxDecodingThreads);
}

TEST(ImageLoaderDecodingThreads, APictureWaitingForAThreadNeverStartsOnceItsLoaderIsGone) {
  StuckDecodings stuck;
  Fetches fetchedA, fetchedB;
  ImageLoader a{fetchedA.fetcher(), stuck.decoder()};
  auto b = std::make_unique<ImageLoader>(fetchedB.fetcher(), stuck.decoder());
  Answers answered;
  a.load("http://host/a0", nullptr, answered.of("a0"));
  a.load("http://host/a1", nullptr, answered.of("a1"));
  b->load("http://host/b", nullptr, answered.of("b"));
  b->load("http://host/small", nullptr, answered.of("small"));
  fetchedA.done[0](true, "stuck a0");
  fetchedA.done[1](true, "stuck a1");
  fetchedB.done[0](true, "stuck b");
  fetchedB.done[1](true, png(64, 64));
  ASSERT_TRUE(waitUntil([&] { return stuck.running >= 2; }, 5000));
  b.reset();
  // Threads come free: nothing of the loader gone starts on them.
  stuck.release = true;
  EXPECT_TRUE(ImageLoader::waitForDecodings(10000));
  testsupport::runPendingEvents();
  EXPECT_EQ(stuck.startedOn("picture"), 0) << "the small picture's decoding started after its loader was gone";
  EXPECT_FALSE(answered.has("small shown"));
  EXPECT_FALSE(answered.has("small broken"));
}

}  // namespace
