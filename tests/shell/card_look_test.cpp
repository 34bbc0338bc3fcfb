#include "shell/ScreenLook.h"

#include "platform/Images.h"
#include "shell/CardShapes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The largest difference of any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
        most = std::max(most, std::abs(d));
    }
  return most;
}

QImage painted(QSize size, qreal ratio, bool fast, QRectF card, double radius, QPointF offset = {}) {
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(QColor(244, 244, 244));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(offset);
  if (fast) paintCard(p, card, radius);
  else card::drawShapes(p, card, radius);
  return image;
}

// The card is drawn from one small picture with its middle stretched; it must
// look as the card drawn shape by shape, at every size, radius, pixel ratio
// and place, and where it cannot (too small, a fractional place) it draws the
// shapes itself.
TEST(CardLook, TheStretchedCardLooksAsTheShapesDrawnOneByOne) {
  struct Case {
    QRectF card;
    double radius;
    qreal ratio;
    QPointF offset;
  };
  for (const Case& c : {Case{{0, 0, 170, 85}, 12, 1, {}}, Case{{15, 10, 345, 130}, 12, 1, {}},
                        Case{{5, 5, 170, 85}, 10, 2, {}}, Case{{0, 0, 120, 60}, 12.5, 1, {3, 7}},
                        Case{{0, 0, 30, 30}, 12, 1, {}}, Case{{0.5, 0.25, 170, 85}, 12, 1, {}},
                        Case{{0, 0, 170, 85}, 12, 1, {0.5, 0}}}) {
    const QSize size(380, 160);
    const QImage fast = painted(size, c.ratio, true, c.card, c.radius, c.offset);
    const QImage shapes = painted(size, c.ratio, false, c.card, c.radius, c.offset);
    // Blending the layers in another order rounds a level differently here and there.
    EXPECT_LE(largestDifference(fast, shapes), 1)
        << c.card.x() << "," << c.card.y() << " " << c.card.width() << "x" << c.card.height() << " radius " << c.radius
        << " ratio " << c.ratio;
  }
}

// The pictures drawn at build time are the ones the program would draw.
TEST(CardLook, PicturesDrawnAtBuildTimeAreTheProgramsOwn) {
  for (double radius : {8.0, 10.0, 12.0, 14.0, 16.0})
    for (qreal ratio : {1.0, 2.0}) {
      const QImage drawn = platform::images::drawnAhead(card::patchName(radius), ratio);
      ASSERT_FALSE(drawn.isNull()) << "radius " << radius << " ratio " << ratio;
      EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied), card::drawPatch(radius, ratio, true))
          << "radius " << radius << " ratio " << ratio;
    }
  EXPECT_TRUE(platform::images::drawnAhead(card::patchName(11), 1).isNull());
}

}  // namespace
