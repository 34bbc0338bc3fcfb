#pragma once
// A card's shapes and the small picture every card is stretched from (its
// corners and shadow around a short straight middle). Header-only over
// QPainter, shared by the screens and by the build-time tool that draws the
// picture ahead for the radii the screens use at pixel ratios 1 and 2: drawing
// it takes Qt's rasterizer a thread pool's round trip per shape, a good part of
// a millisecond on the first frame.
#include <QImage>
#include <QMargins>
#include <QPainter>
#include <QString>

#include <cmath>

namespace card {

// Three faint layers of shadow, lower than the face, and the white face.
inline void drawShapes(QPainter& p, const QRectF& r, double radius) {
  const QRectF face = r.adjusted(2, 1, -2, -4);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) {
    p.setBrush(QColor(20, 40, 80, 7));
    p.drawRoundedRect(face.adjusted(-i, -i + 2, i, i + 2), radius + i, radius + i);
  }
  p.setBrush(Qt::white);
  p.drawRoundedRect(face, radius, radius);
}

// What the picture keeps on each side of its straight middle, in points.
inline QMargins patchEdges(double radius) {
  const int corner = static_cast<int>(std::ceil(radius));
  return {corner + 2, corner + 3, corner + 2, corner + 4};
}

inline constexpr int kPatchMiddle = 4;

inline QSize patchSize(double radius) {
  const QMargins e = patchEdges(radius);
  return {e.left() + kPatchMiddle + e.right(), e.top() + kPatchMiddle + e.bottom()};
}

inline QImage drawPatch(double radius, qreal ratio, bool smooth) {
  const QSize size = patchSize(radius);
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, smooth);
  drawShapes(p, QRectF(QPointF(0, 0), size), radius);
  return image;
}

// The antialiased picture's name among the pictures drawn at build time.
inline QString patchName(double radius) { return QStringLiteral("card-%1").arg(radius); }

}  // namespace card
