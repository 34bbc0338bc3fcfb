/*
 * Draws a column of titles centred vertically and turns the vertical position of a touch into a
 * title index. It reports an index through the stored callback only when it differs from the last
 * one reported. Touches arrive two ways, through a pan gesture recognizer attached in the
 * constructor and through plain mouse press and move events, and both go through touch(). last_ is
 * cleared on a press, when the pan ends, and when the titles change, so the same letter can be
 * reported again.
 */
#include "platform/TableIndexBar.h"

#include "platform/AppStyle.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/StoredCallback.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr double kMaxLineHeight = 16;
}

TableIndexBar::TableIndexBar(QWidget* parent) : QWidget(parent), text_(style::brandBlue()) {
  // A drag that starts on the strip stays with it: this recognizer is offered
  // the touch before the table's own scrolling drag.
  auto* drag = new PanGestureRecognizer([this](GestureRecognizer& r) {
    if (r.state() == GestureRecognizer::State::Began || r.state() == GestureRecognizer::State::Changed)
      touch(r.locationInView(this).y());
    else
      last_ = -1;
  });
  addGestureRecognizer(this, drag);
}

void TableIndexBar::setTitles(const QStringList& titles) {
  titles_ = titles;
  last_ = -1;
  update();
}

void TableIndexBar::setTextColor(const QColor& color) {
  text_ = color;
  update();
}

void TableIndexBar::setBackgroundColor(const QColor& color) {
  background_ = color;
  update();
}

double TableIndexBar::lineHeight() const {
  if (titles_.isEmpty()) return 0;
  // Lines shrink to fit but never grow past 16. For example, 26 titles in 260 px get 10 each; in
  // 600 px they get 16, and the block is centred with 92 px above it.
  return std::min(kMaxLineHeight, static_cast<double>(height()) / titles_.size());
}

QRectF TableIndexBar::titleRect(int index) const {
  const double line = lineHeight();
  const double top = (height() - line * titles_.size()) / 2;
  return QRectF(0, top + index * line, width(), line);
}

int TableIndexBar::indexAt(double y) const {
  if (titles_.isEmpty()) return -1;
  const double line = lineHeight();
  const double top = (height() - line * titles_.size()) / 2;
  // A position above or below the centred block clamps to the first or last title, so sliding past
  // either end keeps reporting the end letter.
  const int i = static_cast<int>((y - top) / line);
  return std::clamp(i, 0, static_cast<int>(titles_.size()) - 1);
}

void TableIndexBar::touch(double y) {
  const int i = indexAt(y);
  if (i < 0 || i == last_) return;
  last_ = i;
  callStored(onTouch_, i);
}

void TableIndexBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (background_.alpha() > 0) p.fillRect(rect(), background_);
  p.setPen(text_);
  p.setFont(style::font(11, QFont::DemiBold));
  for (int i = 0; i < titles_.size(); ++i) p.drawText(titleRect(i), Qt::AlignCenter, titles_[i]);
}

void TableIndexBar::mousePressEvent(QMouseEvent* event) {
  event->accept();
  last_ = -1;
  touch(event->position().y());
}

void TableIndexBar::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  touch(event->position().y());
}

void TableIndexBar::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace platform
