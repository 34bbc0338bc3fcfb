#include "shell/ScreenLook.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/PaintedView.h"

#include <QPainter>
#include <QPixmapCache>
#include <qdrawutil.h>
#include <QWidget>

#include <cmath>

// Three faint layers of shadow, lower than the face, and the white face.
void drawCardShapes(QPainter& p, const QRectF& r, double radius) {
  const QRectF card = r.adjusted(2, 1, -2, -4);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) {
    p.setBrush(QColor(20, 40, 80, 7));
    p.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), radius + i, radius + i);
  }
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, radius, radius);
}

// Filling large antialiased rounded shapes is slow (Qt even hands the spans of
// each to a thread pool), and a screen has several cards: the card is drawn
// once per radius at the smallest size that holds its corners, and each card
// is that picture with its straight middle stretched, which gives the same
// pixels (to a level of rounding). Fractional places, painters moved by a
// fraction or otherwise transformed, and cards too small to have a straight
// middle are drawn directly.
void paintCard(QPainter& p, const QRectF& r, double radius) {
  const int corner = static_cast<int>(std::ceil(radius));
  const QMargins edges(corner + 2, corner + 3, corner + 2, corner + 4);
  constexpr int kMiddle = 4;
  const QRect whole = r.toRect();
  const QTransform& moved = p.transform();
  if (QRectF(whole) != r || moved.type() > QTransform::TxTranslate || moved.dx() != std::round(moved.dx()) ||
      moved.dy() != std::round(moved.dy()) ||
      whole.width() < edges.left() + edges.right() + kMiddle || whole.height() < edges.top() + edges.bottom() + kMiddle) {
    drawCardShapes(p, r, radius);
    return;
  }
  const qreal ratio = p.device() ? p.device()->devicePixelRatio() : 1.0;
  const bool smooth = p.testRenderHint(QPainter::Antialiasing);
  const QString key = QStringLiteral("velko-card-%1-%2-%3").arg(radius).arg(ratio).arg(smooth);
  QPixmap patch;
  if (!QPixmapCache::find(key, &patch)) {
    const QSize size(edges.left() + kMiddle + edges.right(), edges.top() + kMiddle + edges.bottom());
    patch = QPixmap(size * ratio);
    patch.setDevicePixelRatio(ratio);
    patch.fill(Qt::transparent);
    QPainter pp(&patch);
    pp.setRenderHint(QPainter::Antialiasing, smooth);
    drawCardShapes(pp, QRectF(QPointF(0, 0), size), radius);
    pp.end();
    QPixmapCache::insert(key, patch);
  }
  // The source in the patch's own pixels, however many to the point.
  qDrawBorderPixmap(&p, whole, edges, patch, patch.rect(), edges * ratio, QTileRules());
}

QWidget* cardView(QWidget* parent, double radius) {
  return new PaintedView([radius](QPainter& p, const QRect& r) { paintCard(p, r, radius); }, parent);
}

QColor screenGrey() { return QColor(244, 244, 244); }

void fillScreenGrey(QWidget* view) {
  view->setAutoFillBackground(true);
  QPalette pal = view->palette();
  pal.setColor(QPalette::Window, screenGrey());
  view->setPalette(pal);
}

platform::Button* filledButton(const QString& title, QWidget* parent, int fontSize, double radius) {
  auto* button = new platform::Button(parent);
  button->setTitle(title);
  button->setTitleColor(Qt::white);
  button->setTitleFont(platform::style::fixedTextFont(fontSize, QFont::Medium));
  button->setBackgroundColor(platform::style::brandBlue());
  button->setCornerRadius(radius);
  return button;
}
