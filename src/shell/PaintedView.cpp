/*
 * Paints a view by handing an antialiased painter and the view's whole rectangle to the stored
 * callable. Labels get their text colour through the palette.
 */
#include "shell/PaintedView.h"

#include "platform/Label.h"

#include <QLabel>
#include <QPainter>

PaintedView::PaintedView(Paint paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {}

void PaintedView::paintEvent(QPaintEvent*) {
  // Without a callable, nothing is painted.
  if (!paint_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paint_(p, rect());
}

QLabel* styledLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent,
                    Qt::Alignment alignment) {
  auto* label = new platform::Label(text, parent);
  label->setFont(font);
  label->setAlignment(alignment);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, colour);
  label->setPalette(pal);
  return label;
}
