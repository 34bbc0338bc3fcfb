/*
 * Drawing helpers for the shipping screens. Each returns a painted view or label whose parent is
 * the widget the caller passes. The chevron, badge and label views let mouse events through, so a
 * tap reaches the row or button beneath. couponIcon instead paints into a standalone pixmap.
 */
#include "shipping/ShipmentCards.h"

#include "platform/AppStyle.h"
#include "shell/ScreenLook.h"
#include "shell/PaintedView.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace shipmentcards {

QColor green() { return QColor(92, 208, 124); }
QColor orange() { return QColor(255, 140, 50); }

// rowEnds is moved into the painter. After the 12-radius card, a half-pixel hairline is drawn at y
// + 0.5 for each entry, from indent to 2 short of the right edge. An empty list leaves a plain
// card.
QWidget* card(QWidget* parent, std::vector<int> rowEnds, int indent) {
  return new PaintedView(
      [rowEnds = std::move(rowEnds), indent](QPainter& p, const QRect& r) {
        paintCard(p, r, 12);
        p.setPen(QPen(platform::style::separator(), 0.5));
        for (int y : rowEnds) p.drawLine(QPointF(indent, y + 0.5), QPointF(r.width() - 2, y + 0.5));
      },
      parent);
}

void paintChevron(QPainter& p, const QRectF& r) {
  // The mark's left point is 8 in from r's right edge. The polyline runs (x, y-6), (x+6, y), (x,
  // y+6).
  const double x = r.right() - 8, y = r.center().y();
  p.setPen(QPen(QColor(190, 190, 196), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF{{x, y - 6}, {x + 6, y}, {x, y + 6}});
}

QWidget* chevron(QWidget* parent) {
  auto* v = new PaintedView([](QPainter& p, const QRect& r) { paintChevron(p, r); }, parent);
  v->setAttribute(Qt::WA_TransparentForMouseEvents);
  return v;
}

QWidget* badge(const QString& character, const QColor& colour, QWidget* parent) {
  auto* v = new PaintedView(
      [character, colour](QPainter& p, const QRect& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The half-pixel inset keeps the antialiased disc edge inside the view.
        p.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(Qt::white);
        p.setFont(platform::style::font(14, QFont::DemiBold));
        p.drawText(r, Qt::AlignCenter, character);
      },
      parent);
  v->setAttribute(Qt::WA_TransparentForMouseEvents);
  return v;
}

// 60 by 60 device pixels at ratio 2 give 30 by 30 logical. The ticket is 24×15 at (3, 8).
// Semicircles of radius 3 are cut from its short sides at y 15.5, its vertical middle.
QPixmap couponIcon() {
  QPixmap pm(QSize(60, 60));
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath ticket;
  ticket.addRoundedRect(QRectF(3, 8, 24, 15), 2.5, 2.5);
  QPainterPath notches;
  notches.addEllipse(QPointF(3, 15.5), 3, 3);
  notches.addEllipse(QPointF(27, 15.5), 3, 3);
  p.setPen(QPen(Qt::white, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(ticket.subtracted(notches));
  p.setFont(platform::style::font(9, QFont::Bold));
  p.drawText(QRectF(3, 8, 24, 15), Qt::AlignCenter, QStringLiteral("券"));
  return pm;
}

// bold selects DemiBold, otherwise Normal.
QLabel* label(QWidget* parent, int points, const QColor& colour, Qt::Alignment alignment, bool bold) {
  QLabel* l = styledLabel(QString(), platform::style::font(points, bold ? QFont::DemiBold : QFont::Normal), colour,
                          parent, alignment);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

}  // namespace shipmentcards
