// Pictures from outside bytes: read at most at the size they are shown, and
// refused when they claim more pixels than can be decoded without holding
// them whole, whatever their bytes weigh.
#include "HugePictures.h"
#include "platform/PictureDecoder.h"
#include "support/SlowReads.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QSvgRenderer>

#include <chrono>
#include <cstdlib>
#include <stop_token>
#include <thread>

using hugepictures::encoded;

TEST(PictureDecoder, APictureIsReadAtMostAtTheSizeItIsShownOrRefused) {
  // Decoded whole it would need 80 MB, more than the decoder lets any reader
  // allocate: only a reading at the smaller size can answer.
  static const QByteArray bigJpeg = encoded(5000, 4000, "JPEG", QImage::Format_RGB888);
  ASSERT_LT(hugepictures::png().size(), 200 * 1024);
  ASSERT_LT(hugepictures::svg().size(), 130);
  struct Case {
    const char* name;
    QByteArray bytes;
    platform::PictureBox box;
    QSize expected;  // invalid: refused
  };
  const QSize screen(667, 667);
  const Case cases[] = {
      {"huge PNG", hugepictures::png(), {screen}, QSize()},
      {"huge PNG, no box", hugepictures::png(), {}, QSize()},
      {"huge SVG, drawn at the box", hugepictures::svg(), {screen}, QSize(667, 667)},
      {"huge SVG, no box: at the cap", hugepictures::svg(), {}, QSize(4096, 4096)},
      {"camera JPEG beyond the cap, read scaled", bigJpeg, {QSize(1280, 1280)}, QSize(1280, 1024)},
      {"PNG within the cap, larger than the box", encoded(3000, 2000), {QSize(1280, 1280)}, QSize(1280, 853)},
      {"covering a square", encoded(3000, 2000), {QSize(640, 640), Qt::KeepAspectRatioByExpanding}, QSize(960, 640)},
      {"smaller than the box: its own size", encoded(30, 20), {screen}, QSize(30, 20)},
      {"BMP", encoded(900, 300, "BMP"), {QSize(300, 300)}, QSize(300, 100)},
      {"not a picture", QByteArray("<html>500</html>"), {screen}, QSize()},
      {"nothing", QByteArray(), {screen}, QSize()},
      {"cut short", encoded(50, 50).left(40), {screen}, QSize()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString why;
    QElapsedTimer clock;
    clock.start();
    const QImage image = platform::decodePicture(c.bytes, c.box, &why);
    // A drawing's budget is the clock's: on a machine too busy to give it the
    // time (seen under the sanitizers) the picture is refused, which is what
    // the budget is for, never drawn at another size.
    if (image.isNull() && c.expected.isValid() && clock.elapsed() >= platform::kMaxDecodeMilliseconds) {
      EXPECT_EQ(why.toStdString(), "an SVG that takes too long to draw");
      continue;
    }
    EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.expected) << why.toStdString();
    if (!c.expected.isValid()) EXPECT_FALSE(why.isEmpty());
  }
}

TEST(PictureDecoder, AnSvgIsDrawnWithinItsBudgetAsQtsOwnRendererDrawsIt) {
  // Shapes, strokes, transforms, opacity, a gradient and text: everything
  // goes through the decoder's own paint engine.
  const QByteArray svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">
    <defs><linearGradient id="g"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient></defs>
    <rect x="2" y="2" width="60" height="40" fill="url(#g)" stroke="#000" stroke-width="3"/>
    <g transform="translate(70,10) rotate(20)" opacity="0.6"><circle cx="20" cy="20" r="18" fill="#0a0"/></g>
    <polygon points="10,70 40,50 70,78" fill="#fc0" stroke="#333"/>
    <polyline points="80,70 100,50 118,78" fill="none" stroke="#909" stroke-width="2"/>
    <text x="75" y="60" font-size="12" fill="#000">Ab</text></svg>)svg";
  const QImage ours = platform::decodePicture(svg, {QSize(96, 96)});
  ASSERT_EQ(ours.size(), QSize(96, 64));
  QSvgRenderer renderer(svg);
  QImage qts(ours.size(), QImage::Format_ARGB32_Premultiplied);
  qts.fill(Qt::transparent);
  QPainter painter(&qts);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(qts.size())));
  painter.end();
  const QImage a = ours.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = qts.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8 || std::abs(qBlue(p) - qBlue(q)) > 8 ||
          std::abs(qAlpha(p) - qAlpha(q)) > 8)
        ++differing;
    }
  EXPECT_LT(differing, a.width() * a.height() / 200) << differing << " pixels differ";
  EXPECT_NE(a.pixel(20, 15), qRgba(0, 0, 0, 0)) << "drawn, not left empty";
}

TEST(PictureDecoder, AStoppedDecodingEndsAtItsNextReadWithNoPicture) {
  struct Case {
    const char* format;
    int side;
  };
  // Read to the end, each takes seconds.
  const Case cases[] = {{"PNG", 600}, {"JPEG", 600}, {"BMP", 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const QByteArray bytes = slowreads::noise(c.side, c.format);
    ASSERT_GT(bytes.size(), 300 * 1024);
    {
      // A small one read as slowly is a picture: the reading itself works.
      slowreads::SlowBuffer small(slowreads::noise(40, c.format));
      EXPECT_EQ(platform::decodePicture(&small, {}).size(), QSize(40, 40));
    }
    slowreads::SlowBuffer device(bytes);
    std::stop_source stop;
    std::thread asker([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      stop.request_stop();
    });
    QString why;
    const QImage image = platform::decodePicture(&device, {}, &why, stop.get_token());
    asker.join();
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(why, "stopped");
    // A third of a second's reading, not the whole picture.
    EXPECT_LT(device.pos(), bytes.size() / 2);
  }
}
