#include "shell/ScreenLook.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Images.h"
#include "platform/TextField.h"
#include "shell/CardShapes.h"
#include "shell/PaintedView.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <qdrawutil.h>
#include <QWidget>

#include <cmath>

// Filling large antialiased rounded shapes is slow (Qt even hands the spans of
// each to a thread pool), and a screen has several cards: the card is drawn
// once per radius at the smallest size that holds its corners (the usual radii
// at build time), and each card is that picture with its straight middle
// stretched, which gives the same pixels (to a level of rounding). Fractional
// places, painters moved by a fraction or otherwise transformed, and cards too
// small to have a straight middle are drawn directly.
void paintCard(QPainter& p, const QRectF& r, double radius) {
  const QMargins edges = card::patchEdges(radius);
  const QRect whole = r.toRect();
  const QTransform& moved = p.transform();
  if (QRectF(whole) != r || moved.type() > QTransform::TxTranslate || moved.dx() != std::round(moved.dx()) ||
      moved.dy() != std::round(moved.dy()) || whole.width() < edges.left() + edges.right() + card::kPatchMiddle ||
      whole.height() < edges.top() + edges.bottom() + card::kPatchMiddle) {
    card::drawShapes(p, r, radius);
    return;
  }
  const qreal ratio = p.device() ? p.device()->devicePixelRatio() : 1.0;
  const bool smooth = p.testRenderHint(QPainter::Antialiasing);
  const QString key = QStringLiteral("velko-card-%1-%2-%3").arg(radius).arg(ratio).arg(smooth);
  QPixmap patch;
  if (!QPixmapCache::find(key, &patch)) {
    QImage drawn = smooth ? platform::images::drawnAhead(card::patchName(radius), ratio) : QImage();
    if (drawn.isNull()) drawn = card::drawPatch(radius, ratio, smooth);
    patch = QPixmap::fromImage(std::move(drawn));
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

QLineEdit* formTextField(const QString& placeholder, QWidget* parent, int fontSize, const QString& moreStyle) {
  return platform::makeTextField(platform::TextFieldLook()
                                     .placeholder(placeholder)
                                     .font(platform::style::font(fontSize))
                                     .textColour(QColor(0x33, 0x33, 0x33))
                                     .moreStyle(moreStyle),
                                 parent);
}
