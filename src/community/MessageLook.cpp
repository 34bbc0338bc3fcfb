/*
 * Factory functions for the shared message-screen widgets: a red antialiased dot and a light grey
 * line, both drawn by PaintedView lambdas, and a red rounded count label. The dot and the badge
 * start hidden, so callers show them only when there is something to flag.
 */
#include "community/MessageLook.h"

#include "platform/AppStyle.h"
#include "shell/PaintedView.h"

#include <QLabel>
#include <QPainter>

namespace messagelook {

const QColor kRed(240, 70, 60);

QWidget* unreadDot(QWidget* parent) {
  auto* dot = new PaintedView(
      [](QPainter& p, const QRect& r) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QRectF(r));
      },
      parent);
  dot->hide();
  return dot;
}

QWidget* separator(QWidget* parent) {
  return new PaintedView([](QPainter& p, const QRect& r) { p.fillRect(r, QColor(230, 230, 230)); }, parent);
}

QLabel* countBadge(QWidget* parent) {
  auto* badge = styledLabel(QString(), platform::style::font(11, QFont::DemiBold), Qt::white, parent, Qt::AlignCenter);
  badge->setAttribute(Qt::WA_StyledBackground, true);
  // #F0463C is the same red as kRed, which is 240, 70, 60 in hex.
  badge->setStyleSheet(QStringLiteral("background: #F0463C; border-radius: 9px; color: white; padding: 0 5px;"));
  badge->hide();
  return badge;
}

}  // namespace messagelook
