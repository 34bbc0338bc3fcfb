#include "platform/AppStyle.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage written(const QFont& font, const QString& text) {
  QImage image(360, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
  return image;
}

// The fixed texts skip the shaper for speed; Chinese, digits and punctuation
// must come out exactly as shaped text does, in every weight the screens use.
TEST(AppStyle, FixedTextsLookAsShapedTextDoes) {
  using namespace platform::style;
  const QString text = QStringLiteral("寄快递，查快递：12件 (¥8.50) 已签收！");
  for (const auto& [points, weight] : {std::pair{12, QFont::Normal}, std::pair{13, QFont::Medium},
                                       std::pair{16, QFont::Bold}, std::pair{17, QFont::Bold},
                                       std::pair{12, QFont::DemiBold}})
    EXPECT_EQ(written(fixedTextFont(points, weight), text), written(font(points, weight), text))
        << points << " " << weight;
}

}  // namespace
