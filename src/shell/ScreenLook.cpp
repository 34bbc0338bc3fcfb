#include "shell/ScreenLook.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/PaintedView.h"

#include <QPainter>
#include <QWidget>

void paintCard(QPainter& p, const QRectF& r, double radius) {
  const QRectF card = r.adjusted(2, 1, -2, -4);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) {
    p.setBrush(QColor(20, 40, 80, 7));
    p.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), radius + i, radius + i);
  }
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, radius, radius);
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
  button->setTitleFont(platform::style::font(fontSize, QFont::Medium));
  button->setBackgroundColor(platform::style::brandBlue());
  button->setCornerRadius(radius);
  return button;
}
