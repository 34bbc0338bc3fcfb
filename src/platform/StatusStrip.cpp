/*
 * Paints a fixed status bar in white: signal bars, fixed texts, and a full battery.
 */
#include "platform/StatusStrip.h"

#include "platform/AppStyle.h"

#include <QPainter>

namespace platform {

// Mouse events pass through to the widgets beneath.
StatusStrip::StatusStrip(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void StatusStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (int i = 0; i < 4; ++i) {
    // Heights 3, 5, 7 and 9, all ending at y 14, 4.5 apart.
    const int h = 3 + i * 2;
    p.drawRoundedRect(QRectF(7 + i * 4.5, 14 - h, 3, h), 0.8, 0.8);
  }
  p.setPen(Qt::white);
  p.setFont(style::fixedTextFont(12, QFont::DemiBold));
  p.drawText(QRect(27, 0, 80, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Velko"));
  p.drawText(rect(), Qt::AlignCenter, QStringLiteral("9:41"));
  p.drawText(QRect(width() - 96, 0, 60, height()), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("100%"));
  // Drawn 32 points in from the right edge, with a filled inner body and a small terminal to its
  // right.
  const QRectF battery(width() - 32, 5.5, 22, 10);
  p.setPen(QPen(QColor(255, 255, 255, 200), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(battery, 2.5, 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(battery.adjusted(1.5, 1.5, -1.5, -1.5), 1.2, 1.2);
  p.drawRoundedRect(QRectF(battery.right() + 1, battery.top() + 3, 1.8, 4), 0.8, 0.8);
}

}  // namespace platform
