/*
 * Paints the money screens' shared shapes. Each builder returns a PaintedView whose paint function
 * captures its colours and sizes by value, so later changes to the caller's values do not change
 * it. methodRow builds a tappable row whose child views let taps through to the row button. It
 * also hands back its empty mark for the caller to frame and fill.
 */
#include "money/MoneyLook.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>

#include <QPainter>
#include <QPainterPath>

namespace moneylook {

using platform::style::font;

QWidget* backdrop(double alpha, QWidget* parent) {
  // Opacity is scaled to 0..255 and rounded: 0.4 gives 102, and 0.5 gives 128 (127.5 rounded).
  const QColor dim(0, 0, 0, qRound(255 * alpha));
  return new PaintedView([dim](QPainter& p, const QRect& r) { p.fillRect(r, dim); }, parent);
}

QWidget* panel(QWidget* parent, double radius, const QColor& fill) {
  return new PaintedView(
      [radius, fill](QPainter& p, const QRect& r) {
        QPainterPath shape;
        // The rounded shape fills the widget's whole rect; the corners outside it stay unpainted,
        // so what lies below shows through.
        shape.addRoundedRect(QRectF(r), radius, radius);
        p.fillPath(shape, fill);
      },
      parent);
}

QColor moneyOrange() { return QColor(255, 129, 64); }

QWidget* methodCard(QWidget* parent, int rowHeight) {
  return new PaintedView(
      [rowHeight](QPainter& p, const QRect& r) {
        paintCard(p, r);
        p.setPen(QPen(platform::style::separator(), 0.5));
        // Hairlines go only between the three rows. With rowHeight 64 they lie at y 64.5 and
        // 128.5, from x 60, where the names start, to 4 short of the right edge. The half point
        // centres the thin pen on a pixel row.
        for (int i = 1; i < 3; ++i)
          p.drawLine(QPointF(60, i * rowHeight + 0.5), QPointF(r.width() - 4, i * rowHeight + 0.5));
      },
      parent);
}

platform::Button* outlinedButton(const QString& title, QWidget* parent) {
  auto* button = new platform::Button(parent);
  button->setTitle(title);
  button->setTitleColor(platform::style::textSecondary());
  button->setTitleFont(font(16));
  button->setBorder(1, platform::style::separator());
  button->setCornerRadius(20);
  return button;
}

// A method row: logo, name and caption; the mark sits at the right end.
platform::Button* methodRow(const QString& logo, const QString& name, const QString& caption,
                            platform::ImageView** mark, QWidget* parent) {
  auto* row = new platform::Button(parent);
  auto* picture = new platform::ImageView(logo, row);
  picture->setGeometry(16, 16, 32, 32);
  QLabel* title = styledLabel(name, font(16), platform::style::textPrimary(), row);
  title->setGeometry(60, 12, 200, 22);
  QLabel* sub = styledLabel(caption, font(12), platform::style::textSecondary(), row);
  sub->setGeometry(60, 34, 220, 18);
  *mark = new platform::ImageView(row);
  (*mark)->setContentMode(platform::ImageView::ContentMode::Center);
  // The children ignore the mouse, so a tap anywhere on the row reaches the row button.
  for (QWidget* w : {static_cast<QWidget*>(picture), static_cast<QWidget*>(title), static_cast<QWidget*>(sub),
                     static_cast<QWidget*>(*mark)})
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
  return row;
}

}  // namespace moneylook
