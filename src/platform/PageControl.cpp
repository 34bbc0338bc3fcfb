/*
 * Draws one dot per page, centred in the widget, with the current page in its own colour. A tap on
 * the left or right half steps one page back or forward and reports the new page through
 * onChange_.
 */
#include "platform/PageControl.h"

#include "platform/StoredCallback.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr double kDot = 7.0;
constexpr double kDotSpacing = 9.0;
}  // namespace

PageControl::PageControl(QWidget* parent) : QWidget(parent) {}

void PageControl::setNumberOfPages(int pages) {
  pages_ = std::max(0, pages);
  // With zero pages the range collapses to 0, so current_ becomes 0.
  current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
  updateGeometry();
  update();
}

void PageControl::setCurrentPage(int page) {
  current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
  update();
}

void PageControl::setHidesForSinglePage(bool hides) {
  hidesForSinglePage_ = hides;
  update();
}

void PageControl::setPageIndicatorTintColor(const QColor& color) {
  tint_ = color;
  update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color) {
  currentTint_ = color;
  update();
}

QSize PageControl::sizeHint() const {
  // For example, 3 pages give 3x7 + 2x9 = 39 pixels, plus a 16-pixel margin, for a width of 55;
  // the height is always 37.
  return QSize(static_cast<int>(pages_ * kDot + std::max(0, pages_ - 1) * kDotSpacing) + 16, 37);
}

void PageControl::paintEvent(QPaintEvent*) {
  // Nothing is drawn with no pages, or with a single page while hidesForSinglePage_ is set.
  if (pages_ == 0 || (hidesForSinglePage_ && pages_ == 1)) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const double total = pages_ * kDot + (pages_ - 1) * kDotSpacing;
  double x = (width() - total) / 2.0;
  const double y = (height() - kDot) / 2.0;
  for (int i = 0; i < pages_; ++i) {
    p.setBrush(i == current_ ? currentTint_ : tint_);
    p.drawEllipse(QRectF(x, y, kDot, kDot));
    x += kDot + kDotSpacing;
  }
}

// Accepting the press is what makes the release come to this widget.
void PageControl::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PageControl::mouseReleaseEvent(QMouseEvent* event) {
  if (pages_ < 2 || !rect().contains(event->position().toPoint())) return;
  // A tap left of centre steps back. At either end the tap does nothing, and onChange_ is not
  // called.
  const int next = event->position().x() < width() / 2.0 ? current_ - 1 : current_ + 1;
  if (next < 0 || next >= pages_) return;
  current_ = next;
  update();
  callStored(onChange_, current_);
}

}  // namespace platform
