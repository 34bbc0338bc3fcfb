#include "money/MoneyLook.h"

#include "shell/PaintedView.h"

#include <QPainter>
#include <QPainterPath>

namespace moneylook {

QWidget* backdrop(double alpha, QWidget* parent) {
  const QColor dim(0, 0, 0, qRound(255 * alpha));
  return new PaintedView([dim](QPainter& p, const QRect& r) { p.fillRect(r, dim); }, parent);
}

QWidget* panel(QWidget* parent, double radius) {
  return new PaintedView(
      [radius](QPainter& p, const QRect& r) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(r), radius, radius);
        p.fillPath(shape, Qt::white);
      },
      parent);
}

QColor moneyOrange() { return QColor(255, 129, 64); }

}  // namespace moneylook
