#include "platform/ScrollView.h"

#include "platform/Animator.h"
#include "platform/PanGestureRecognizer.h"

#include <QAbstractAnimation>

#include <cmath>

namespace platform {

namespace {
constexpr double kPageFlipFraction = 0.15;

class ScrollPanRecognizer final : public PanGestureRecognizer {
 public:
  ScrollPanRecognizer(std::function<bool(QPointF)> canScroll, Action action)
      : PanGestureRecognizer(std::move(action)), canScroll_(std::move(canScroll)) {}

 protected:
  // Leaves a drag across a direction it cannot scroll to the views around it.
  bool shouldBeginTouch() const override { return canScroll_(translationInView()); }

 private:
  std::function<bool(QPointF)> canScroll_;
};
}  // namespace

ScrollView::ScrollView(QWidget* parent) : QWidget(parent) {
  content_ = new QWidget(this);
  pan_ = new ScrollPanRecognizer([this](QPointF t) { return canScrollAlong(t); },
                                 [this](GestureRecognizer&) { onPan(); });
  addGestureRecognizer(this, pan_);
}

ScrollView::~ScrollView() = default;

void ScrollView::addSubview(QWidget* w) {
  if (!w) return;
  w->setParent(content_);
  w->show();
}

void ScrollView::setContentSize(QSizeF size) {
  contentSize_ = QSizeF(std::max(0.0, size.width()), std::max(0.0, size.height()));
  layoutContent();
}

QPointF ScrollView::minimumContentOffset() const { return QPointF(-inset_.left(), -inset_.top()); }

QPointF ScrollView::maximumContentOffset() const {
  const QPointF min = minimumContentOffset();
  return QPointF(std::max(min.x(), contentSize_.width() + inset_.right() - width()),
                 std::max(min.y(), contentSize_.height() + inset_.bottom() - height()));
}

void ScrollView::setContentInset(QMarginsF inset) {
  inset_ = inset;
  if (dragging_) return;
  const QPointF min = minimumContentOffset(), max = maximumContentOffset();
  const QPointF inRange(std::clamp(offset_.x(), min.x(), max.x()), std::clamp(offset_.y(), min.y(), max.y()));
  if (inRange != offset_) settle(inRange, false);
}

bool ScrollView::isScrollEnabled() const { return pan_->isEnabled(); }
void ScrollView::setScrollEnabled(bool enabled) { pan_->setEnabled(enabled); }

bool ScrollView::canScrollAlong(QPointF movement) const {
  const QPointF min = minimumContentOffset(), max = maximumContentOffset();
  const bool roomX = max.x() > min.x();
  const bool roomY = max.y() > min.y() || alwaysBounceVertical_;
  if (movement.isNull()) return roomX || roomY;  // a drag begun by code, before any movement
  return std::abs(movement.x()) >= std::abs(movement.y()) ? roomX : roomY;
}

void ScrollView::setContentOffset(QPointF offset, bool animated) {
  if (settling_) settling_->stop();
  if (!animated) {
    applyOffset(offset);
    return;
  }
  const QPointF from = offset_;
  QPointer<ScrollView> self = this;
  settling_ = Animator::animateValue(
      this, kSettleSeconds, AnimationCurve::EaseInOut,
      [self, from, offset](double k) {
        if (self) self->applyOffset(from + (offset - from) * k);
      },
      [self](bool finished) {
        if (self && finished)
          if (auto* d = self->delegate_.get()) d->scrollViewDidEndScrollingAnimation(*self);
      });
}

void ScrollView::applyOffset(QPointF offset) {
  if (offset == offset_) return;
  offset_ = offset;
  layoutContent();
  contentOffsetDidChange();
  if (auto* d = delegate_.get()) d->scrollViewDidScroll(*this);
}

void ScrollView::layoutContent() {
  const QSize size(static_cast<int>(std::ceil(std::max<double>(contentSize_.width(), width()))),
                   static_cast<int>(std::ceil(std::max<double>(contentSize_.height(), height()))));
  content_->setGeometry(QRect(QPoint(-qRound(offset_.x()), -qRound(offset_.y())), size));
}

void ScrollView::resizeEvent(QResizeEvent*) { layoutContent(); }

void ScrollView::onPan() {
  const QPointF t = pan_->translationInView();
  const QPointF min = minimumContentOffset(), max = maximumContentOffset();
  switch (pan_->state()) {
    case GestureRecognizer::State::Began:
      if (settling_) settling_->stop();
      dragging_ = true;
      dragStart_ = offset_;
      if (auto* d = delegate_.get()) d->scrollViewWillBeginDragging(*this);
      break;
    case GestureRecognizer::State::Changed: {
      QPointF o = dragStart_ - t;
      // Past an edge the content follows at half speed when it may bounce.
      auto axis = [this](double v, double min, double max, bool alwaysBounce) {
        if (max <= min && !alwaysBounce) return min;
        if (v < min) return bounces_ ? min + (v - min) / 2 : min;
        if (v > max) return bounces_ ? max + (v - max) / 2 : max;
        return v;
      };
      applyOffset(QPointF(axis(o.x(), min.x(), max.x(), false), axis(o.y(), min.y(), max.y(), alwaysBounceVertical_)));
      break;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled: {
      dragging_ = false;
      const bool moves = settleTarget(offset_, t) != offset_;
      if (auto* d = delegate_.get()) d->scrollViewDidEndDragging(*this, moves);
      // The delegate may have changed the insets (a refresh strip kept in view).
      settle(settleTarget(offset_, t), true);
      break;
    }
    default:
      break;
  }
}

QPointF ScrollView::settleTarget(QPointF released, QPointF translation) const {
  const QPointF room = maximumContentOffset();
  if (!paging_ || width() <= 0 || height() <= 0) {
    const QPointF min = minimumContentOffset();
    return QPointF(std::clamp(released.x(), min.x(), room.x()), std::clamp(released.y(), min.y(), room.y()));
  }
  auto page = [](double start, double moved, double pageSize, double max) {
    if (max <= 0) return 0.0;
    double p = std::round(start / pageSize);
    if (moved < -pageSize * kPageFlipFraction) p += 1;
    else if (moved > pageSize * kPageFlipFraction) p -= 1;
    return std::clamp(p * pageSize, 0.0, max);
  };
  return QPointF(page(dragStart_.x(), translation.x(), width(), room.x()),
                 page(dragStart_.y(), translation.y(), height(), room.y()));
}

void ScrollView::settle(QPointF target, bool afterDrag) {
  const QPointF from = offset_;
  QPointer<ScrollView> self = this;
  auto arrived = [self, afterDrag](bool finished) {
    if (!self || !finished || !afterDrag) return;
    if (auto* d = self->delegate_.get()) d->scrollViewDidEndDecelerating(*self);
  };
  if (target == from) {
    arrived(true);
    return;
  }
  settling_ = Animator::animateValue(
      this, kSettleSeconds, AnimationCurve::EaseOut,
      [self, from, target](double k) {
        if (self) self->applyOffset(from + (target - from) * k);
      },
      arrived);
}

}  // namespace platform
