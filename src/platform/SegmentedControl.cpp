/*
 * Draws the segments as equal slices of one rounded outline and turns a mouse press into a segment
 * index by its x position. setSelectedSegmentIndex only changes what is drawn; touchSegment also
 * runs the stored change callback.
 */
#include "platform/SegmentedControl.h"

#include "platform/AppStyle.h"
#include "platform/StoredCallback.h"
#include "platform/ViewProperties.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {
constexpr double kCornerRadius = 4;
}

SegmentedControl::SegmentedControl(const QStringList& items, QWidget* parent) : QWidget(parent), items_(items) {
  // Corners outside the rounded outline stay see-through.
  setAttribute(Qt::WA_TranslucentBackground);
  resize(160, 30);
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  // Anything outside 0 to count-1 becomes -1, no selection.
  selected_ = index >= 0 && index < numberOfSegments() ? index : -1;
  update();
}

void SegmentedControl::setTintColor(const QColor& color) {
  tint_ = color;
  update();
}

void SegmentedControl::setBackgroundColor(const QColor& color) {
  background_ = color;
  update();
}

void SegmentedControl::setBorderVisible(bool visible) {
  border_ = visible;
  update();
}

void SegmentedControl::touchSegment(int index) {
  // A touch on the selected segment, or one out of range, reports nothing.
  if (!isEnabled() || !isUserInteractionEnabled(this)) return;
  if (index < 0 || index >= numberOfSegments() || index == selected_) return;
  setSelectedSegmentIndex(index);
  // callStored lets the callback replace onChange_ while it runs.
  callStored(onChange_, index);
}

void SegmentedControl::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (numberOfSegments() == 0) return;
  // The press is always accepted. With 3 segments and width 160, x 100 gives 300 / 160 = 1.875,
  // segment 1; a press at x 160 gives 3, which touchSegment rejects.
  touchSegment(static_cast<int>(event->position().x() * numberOfSegments() / std::max(1, width())));
}

void SegmentedControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Inset by half a pixel so a 1-pixel outline falls on whole pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outline;
  outline.addRoundedRect(box, kCornerRadius, kCornerRadius);
  p.fillPath(outline, background_);
  const int n = numberOfSegments();
  if (n == 0) return;
  const double w = box.width() / n;
  p.setFont(style::font(14));
  for (int i = 0; i < n; ++i) {
    const QRectF cell(box.x() + i * w, box.y(), w, box.height());
    if (i == selected_) {
      p.save();
      // Clipped to the outline so the end segments keep the rounded corners.
      p.setClipPath(outline);
      p.fillRect(cell, tint_);
      p.restore();
    }
    // With a fully transparent background the selected title uses the primary text colour instead,
    // so it stays readable on the tint.
    p.setPen(i == selected_ ? (background_.alpha() ? background_ : style::textPrimary()) : tint_);
    p.drawText(cell, Qt::AlignCenter, items_[i]);
  }
  if (!border_) return;
  p.setPen(QPen(tint_, 1));
  p.drawPath(outline);
  // Dividers between neighbouring segments, one fewer than the segments.
  for (int i = 1; i < n; ++i) p.drawLine(QPointF(box.x() + i * w, box.top()), QPointF(box.x() + i * w, box.bottom()));
}

}  // namespace platform
