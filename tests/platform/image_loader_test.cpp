// Pictures from the network: placeholder first, picture later, one download
// per address, memory by address, and nothing but a placeholder for addresses,
// answers and bytes that are no use.
#include "HugePictures.h"
#include "platform/Button.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/PictureDecoder.h"
#include "support/PngBytes.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>

#include <atomic>

#include <algorithm>
#include <functional>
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
  QThreadPool::globalInstance()->waitForDone();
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
  EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
}

TEST(ImageLoaderBudget, ADecodingPastItsBudgetIsABrokenPictureAndFreesItsPlaceForTheNext) {
  // The shared pool as a two-core machine has it: the two stuck decodings
  // hold all its threads.
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int threads = pool.maxThreadCount();
  pool.setMaxThreadCount(2);
  auto restore = qScopeGuard([&] { pool.setMaxThreadCount(threads); });
  std::vector<std::function<void(bool, const QByteArray&)>> fetched;
  std::atomic<bool> release{false};
  std::atomic<int> heavyEnded{0};
  // A decoding that no budget of its own stops (a reader stuck in a library).
  ImageLoader loader{[&](const QUrl&, auto done) { fetched.push_back(std::move(done)); },
                     [&](const QByteArray& bytes, const platform::PictureBox& box) {
                       if (bytes != "stuck") return platform::decodePicture(bytes, box);
                       while (!release) QThread::msleep(5);
                       ++heavyEnded;
                       return QImage(2, 2, QImage::Format_RGB32);
                     }};
  std::vector<std::string> answered;
  for (const char* name : {"first", "second", "small"})
    loader.load(QStringLiteral("http://host/%1").arg(name), nullptr, [&answered, name](const QPixmap& p) {
      answered.push_back(std::string(name) + (p.isNull() ? " broken" : " shown"));
    });
  ASSERT_EQ(fetched.size(), 3u);
  fetched[0](true, "stuck");
  fetched[1](true, "stuck");
  fetched[2](true, png(64, 64));
  ASSERT_TRUE(waitUntil([&] { return answered.size() == 3; }, 30000)) << answered.size() << " answered";
  // Both places were held until the first one's budget ran out; then the
  // small one got that place. The second one, started a moment later, may run
  // out before or after the small one is drawn.
  EXPECT_EQ(answered.front(), "first broken");
  std::sort(answered.begin(), answered.end());
  EXPECT_EQ(answered, (std::vector<std::string>{"first broken", "second broken", "small shown"}));
  EXPECT_EQ(loader.pendingCount(), 0);
  release = true;
  QThreadPool::globalInstance()->waitForDone();
  // The threads the pool lent the given-up decodings are taken back.
  EXPECT_EQ(pool.activeThreadCount(), 0);
  testsupport::runPendingEvents();
  EXPECT_EQ(heavyEnded, 2);
  EXPECT_EQ(answered.size(), 3u) << "a decoding that ends late answers nobody";
  EXPECT_TRUE(loader.cached("http://host/first").isNull());
}

}  // namespace
