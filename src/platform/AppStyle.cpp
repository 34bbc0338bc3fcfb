/*
 * Fixed colours and fonts for the whole app, and the call that installs them. Each colour function
 * returns a new QColor from constant components, and font() builds the base font that
 * fixedTextFont() and installAppStyle() start from. installAppStyle() sets the QApplication's
 * style, default font and palette, so widgets that don't override them take these values.
 */
#include "platform/AppStyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace platform {

namespace style {

QColor brandBlue() { return QColor(0x1E, 0x88, 0xE5); }
QColor brandBlueDark() { return QColor(0x15, 0x65, 0xC0); }
QColor textPrimary() { return QColor(0x22, 0x26, 0x2E); }
QColor textSecondary() { return QColor(0x8A, 0x90, 0x99); }
QColor separator() { return QColor(0xE3, 0xE5, 0xE8); }
QColor groupBackground() { return QColor(0xF3, 0xF4, 0xF6); }
QColor destructive() { return QColor(0xE5, 0x39, 0x35); }
QColor accentCoral() { return QColor(0xFF, 0x81, 0x71); }
QColor placeholderGrey() { return QColor(173, 173, 173); }

QFont font(int points, QFont::Weight weight) {
  QFont f;
  // Noto Sans CJK SC comes with fonts-noto-cjk; the others are what the same
  // program finds on a Mac or Windows desktop.
  f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("PingFang SC"),
                 QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans"), QStringLiteral("sans-serif")});
  // The argument is used as a pixel size, not a point size, so font(14) is 14 pixels tall at any
  // screen density.
  f.setPixelSize(points);
  f.setWeight(weight);
  return f;
}

QFont fixedTextFont(int points, QFont::Weight weight) {
  QFont f = font(points, weight);
  // Same families, size and weight as font(); only the shaping preference differs.
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

}  // namespace style

void installAppStyle(QApplication& app) {
  // When Fusion can't be created, the platform's default style stays, and the font and palette are
  // set either way.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  app.setFont(style::font(15));

  QPalette pal = app.palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::AlternateBase, style::groupBackground());
  pal.setColor(QPalette::Button, Qt::white);
  pal.setColor(QPalette::WindowText, style::textPrimary());
  pal.setColor(QPalette::Text, style::textPrimary());
  pal.setColor(QPalette::ButtonText, style::textPrimary());
  pal.setColor(QPalette::PlaceholderText, style::textSecondary());
  pal.setColor(QPalette::Highlight, style::brandBlue());
  pal.setColor(QPalette::HighlightedText, Qt::white);
  pal.setColor(QPalette::Link, style::brandBlue());
  app.setPalette(pal);
}

}  // namespace platform
