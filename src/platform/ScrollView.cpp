/*
 * Scrolls a content widget by placing it at minus the content offset; every offset change goes
 * through applyOffset, which lays the content out again, calls contentOffsetDidChange and then
 * tells the delegate. A finger drag comes through the pan recognizer: Began starts a drag, Changed
 * follows the finger, and Ended or Cancelled releases it into an animated settle. A run of wheel
 * or touchpad turns is played as the same drag: the first turn begins it, each turn adds to
 * wheelTravel_, and a rest timer or the end phase releases it. pageStart_, settling_ and
 * settlingTo_ let paging count from the right page.
 */
#include "platform/ScrollView.h"

#include "platform/Animator.h"
#include "platform/PanGestureRecognizer.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// A released paging drag flips a page only past this share of the page: at a width of 320, a move
// of more than 48 points.
constexpr double kPageFlipFraction = 0.15;

// The pan begins only if the scroll view has room along the axis the touch has moved on so far.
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

// The recognizer's callbacks capture this, so they reach canScrollAlong and onPan of this view.
ScrollView::ScrollView(QWidget* parent) : QWidget(parent) {
  content_ = new QWidget(this);
  pan_ = new ScrollPanRecognizer([this](QPointF t) { return canScrollAlong(t); },
                                 [this](GestureRecognizer&) { onPan(); });
  addGestureRecognizer(this, pan_);
}

ScrollView::~ScrollView() = default;

void ScrollView::addSubview(QWidget* w) {
  if (!w) return;
  // Reparenting onto the content widget makes w move with the offset; Qt hides a widget when its
  // parent changes, so it is shown again.
  w->setParent(content_);
  w->show();
}

void ScrollView::setContentSize(QSizeF size) {
  // Negative sizes count as zero; the content widget is resized because its size follows the
  // content size.
  contentSize_ = QSizeF(std::max(0.0, size.width()), std::max(0.0, size.height()));
  layoutContent();
}

QPointF ScrollView::minimumContentOffset() const { return QPointF(-inset_.left(), -inset_.top()); }

QPointF ScrollView::maximumContentOffset() const {
  const QPointF min = minimumContentOffset();
  // For example, content 1000 high in a view 400 high with no insets gives 600; content 300 high
  // gives -100, which is held at the minimum.
  return QPointF(std::max(min.x(), contentSize_.width() + inset_.right() - width()),
                 std::max(min.y(), contentSize_.height() + inset_.bottom() - height()));
}

void ScrollView::setContentInset(QMarginsF inset) {
  inset_ = inset;
  // Mid-drag the offset is left alone; endDrag settles against the new insets. Otherwise the
  // offset moves back with afterDrag false, so the delegate hears no end of deceleration.
  if (dragging_) return;
  const QPointF min = minimumContentOffset(), max = maximumContentOffset();
  const QPointF inRange(std::clamp(offset_.x(), min.x(), max.x()), std::clamp(offset_.y(), min.y(), max.y()));
  if (inRange != offset_) settle(inRange, false);
}

bool ScrollView::isScrollEnabled() const { return pan_->isEnabled(); }
void ScrollView::setScrollEnabled(bool enabled) {
  pan_->setEnabled(enabled);
  // Ends any wheel run, so the delegate still hears its drag end.
  if (!enabled) endWheelScroll();
}

bool ScrollView::canScrollAlong(QPointF movement) const {
  const QPointF min = minimumContentOffset(), max = maximumContentOffset();
  const bool roomX = max.x() > min.x();
  const bool roomY = max.y() > min.y() || alwaysBounceVertical_;
  if (movement.isNull()) return roomX || roomY;  // a drag begun by code, before any movement
  // The larger component picks the axis, and a tie goes to horizontal: a movement of (5, -5) asks
  // about horizontal room.
  return std::abs(movement.x()) >= std::abs(movement.y()) ? roomX : roomY;
}

void ScrollView::setContentOffset(QPointF offset, bool animated) {
  // A running settle is stopped so that it cannot keep moving the offset after this call.
  if (settling_) settling_->stop();
  if (!animated) {
    applyOffset(offset);
    return;
  }
  const QPointF from = offset_;
  QPointer<ScrollView> self = this;
  // Recorded so that a drag or wheel run starting mid-animation counts its pages from the
  // destination.
  settlingTo_ = offset;
  settling_ = Animator::animateValue(
      this, kSettleSeconds, AnimationCurve::EaseInOut,
      [self, from, offset](double k) {
        if (self) self->applyOffset(from + (offset - from) * k);
      },
      [self](bool finished) {
        // finished is false when the animation was stopped, so an interrupted scroll reports no
        // arrival.
        if (self && finished)
          if (auto* d = self->delegate_.get()) d->scrollViewDidEndScrollingAnimation(*self);
      });
}

void ScrollView::applyOffset(QPointF offset) {
  // An unchanged offset returns early, so the delegate hears of no scroll that did not happen.
  if (offset == offset_) return;
  offset_ = offset;
  layoutContent();
  contentOffsetDidChange();
  if (auto* d = delegate_.get()) d->scrollViewDidScroll(*this);
}

void ScrollView::layoutContent() {
  // At least the view's size, rounded up; the position is rounded, so an offset of (0, 10.6) puts
  // the content at y -11.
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
      endWheelScroll();
      beginDrag();
      break;
    case GestureRecognizer::State::Changed: {
      // The offset moves against the finger: dragging down 30 points from offset 100 gives 70.
      QPointF o = dragStart_ - t;
      // Past an edge the content follows at half speed when it may bounce.
      auto axis = [this](double v, double min, double max, bool alwaysBounce) {
        // An axis with no room, and no bounce asked for, stays at its minimum. With bouncing, min
        // 0 and v -40 give -20.
        if (max <= min && !alwaysBounce) return min;
        if (v < min) return bounces_ ? min + (v - min) / 2 : min;
        if (v > max) return bounces_ ? max + (v - max) / 2 : max;
        return v;
      };
      applyOffset(QPointF(axis(o.x(), min.x(), max.x(), false), axis(o.y(), min.y(), max.y(), alwaysBounceVertical_)));
      break;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
      endDrag(t);
      break;
    default:
      break;
  }
}

QPointF ScrollView::pageOrigin() const {
  const bool onItsWay = settling_ && settling_->state() == QAbstractAnimation::Running;
  return onItsWay ? settlingTo_ : offset_;
}

void ScrollView::beginDrag() {
  // A drag that catches the content on its way to a page counts from that page.
  pageStart_ = pageOrigin();
  if (settling_) settling_->stop();
  dragging_ = true;
  // The drag follows the finger from where the content was caught, not from the page it was
  // heading to.
  dragStart_ = offset_;
  if (auto* d = delegate_.get()) d->scrollViewWillBeginDragging(*this);
}

void ScrollView::endDrag(QPointF translation) {
  dragging_ = false;
  // True when the content will still move after the release.
  const bool moves = settleTarget(offset_, translation) != offset_;
  if (auto* d = delegate_.get()) d->scrollViewDidEndDragging(*this, moves);
  // The delegate may have changed the insets (a refresh strip kept in view).
  settle(settleTarget(offset_, translation), true);
}

void ScrollView::wheelEvent(QWheelEvent* event) {
  // Ignored unless used, so a turn the view cannot take reaches the widgets around it.
  event->ignore();
  if (!isScrollEnabled()) return;
  if (event->phase() == Qt::ScrollEnd) {
    // A touchpad's end is taken only when it ends a run this view had started.
    if (wheeling_) {
      event->accept();
      endWheelScroll();
    }
    return;
  }
  if (dragging_ && !wheeling_) {  // a finger drags it already
    event->accept();
    return;
  }
  // Turning the wheel away from oneself (positive deltas) shows what lies above.
  const QPointF turn = !event->pixelDelta().isNull()
                           ? -QPointF(event->pixelDelta())
                           : -QPointF(event->angleDelta()) / 120.0 * QApplication::wheelScrollLines() * kWheelLinePoints;
  // Strictly larger: unlike canScrollAlong, a tie goes vertical.
  const bool horizontal = std::abs(turn.x()) > std::abs(turn.y());
  const double by = horizontal ? turn.x() : turn.y();
  if (by == 0) return;
  const double from = horizontal ? offset_.x() : offset_.y();
  const WheelRange range = wheelRange(horizontal);
  // Only towards the turn: an offset left past an edge is not pulled back against it.
  const double to = by > 0 ? std::max(from, std::min(from + by, range.high))
                           : std::min(from, std::max(from + by, range.low));
  // A paging view takes a turn towards a page next to the one it counts from
  // even where the content cannot follow (it is still on its way there).
  const bool towardsPage = range.paged && (by > 0 ? range.high > range.page : range.low < range.page);
  const bool towardsEnd = !horizontal && by > 0;
  if (to == from && !towardsPage) {
    // A downward turn at the end is kept only if the subclass says it used it.
    if (towardsEnd && wheelReachedEnd()) event->accept();
    return;
  }
  event->accept();
  // beginDrag and applyOffset call the delegate, which may delete the view; self tells whether it
  // still exists.
  QPointer<ScrollView> self = this;
  if (!wheeling_) {
    wheeling_ = true;
    wheelTravel_ = QPointF();
    beginDrag();
    if (!self) return;
  }
  // The whole turn is counted, even the part the range held back, so the release acts like a
  // finger that moved that far.
  wheelTravel_ += horizontal ? QPointF(by, 0) : QPointF(0, by);
  applyOffset(horizontal ? QPointF(to, offset_.y()) : QPointF(offset_.x(), to));
  if (!self) return;
  if (towardsEnd && offset_.y() >= maximumContentOffset().y()) wheelReachedEnd();
  // A delegate or subclass may have ended the run here (setScrollEnabled(false) does); then no
  // rest timer is set.
  if (!self || !wheeling_) return;
  Scheduler& scheduler = Scheduler::instance();
  // Each turn restarts the timer, so the run ends kWheelRest after its last turn.
  if (wheelRest_) scheduler.cancel(wheelRest_);
  wheelRest_ = scheduler.after(kWheelRest, [this] {
    wheelRest_ = 0;
    endWheelScroll();
  }, this);
}

ScrollView::WheelRange ScrollView::wheelRange(bool horizontal) const {
  const QPointF min = minimumContentOffset(), max = maximumContentOffset();
  WheelRange range{horizontal ? min.x() : min.y(), horizontal ? max.x() : max.y(), false, 0};
  const double page = horizontal ? width() : height();
  if (paging_ && page > 0) {
    // However far the wheel turns, the run settles at most one page on, as a drag does.
    const QPointF began = wheeling_ ? pageStart_ : pageOrigin();
    range.paged = true;
    // For example, height 400 and a start of 410 give page 400, so low is at least 0 and high at
    // most 800.
    range.page = std::round((horizontal ? began.x() : began.y()) / page) * page;
    range.low = std::max(range.low, range.page - page);
    range.high = std::min(range.high, range.page + page);
  }
  return range;
}

void ScrollView::endWheelScroll() {
  if (!wheeling_) return;
  // Cleared first, so a repeated call, or one from the delegate during endDrag, returns at once.
  wheeling_ = false;
  if (wheelRest_) Scheduler::instance().cancel(wheelRest_);
  wheelRest_ = 0;
  // As a finger that moved as far as the wheel turned and lifted (the
  // content may have moved less, held at the pages next to the one the run
  // counts from).
  endDrag(-wheelTravel_);
}

QPointF ScrollView::settleTarget(QPointF released, QPointF translation) const {
  const QPointF room = maximumContentOffset();
  // A zero-sized view would make a division by zero in the page lookup.
  if (!paging_ || width() <= 0 || height() <= 0) {
    const QPointF min = minimumContentOffset();
    // Without paging the offset springs back into range from wherever it was released.
    return QPointF(std::clamp(released.x(), min.x(), room.x()), std::clamp(released.y(), min.y(), room.y()));
  }
  auto page = [](double start, double moved, double pageSize, double max) {
    // No room along this axis keeps it at page zero.
    if (max <= 0) return 0.0;
    double p = std::round(start / pageSize);
    // A finger moving left (negative) goes to the next page. Width 320, start 640: page 2; moved
    // -60 is below -48, so page 3, 960, held to the maximum.
    if (moved < -pageSize * kPageFlipFraction) p += 1;
    else if (moved > pageSize * kPageFlipFraction) p -= 1;
    // Paging holds pages to between 0 and the maximum and ignores the minimum offset's insets.
    return std::clamp(p * pageSize, 0.0, max);
  };
  return QPointF(page(pageStart_.x(), translation.x(), width(), room.x()),
                 page(pageStart_.y(), translation.y(), height(), room.y()));
}

void ScrollView::settle(QPointF target, bool afterDrag) {
  const QPointF from = offset_;
  QPointer<ScrollView> self = this;
  auto arrived = [self, afterDrag](bool finished) {
    if (!self || !finished || !afterDrag) return;
    if (auto* d = self->delegate_.get()) d->scrollViewDidEndDecelerating(*self);
  };
  // Already in place: the delegate still hears that a drag's movement has ended, at once.
  if (target == from) {
    arrived(true);
    return;
  }
  settlingTo_ = target;
  // Keeps settling_ and settlingTo_ current so a new drag or wheel run can catch it on its way.
  settling_ = Animator::animateValue(
      this, kSettleSeconds, AnimationCurve::EaseOut,
      [self, from, target](double k) {
        if (self) self->applyOffset(from + (target - from) * k);
      },
      arrived);
}

}  // namespace platform
