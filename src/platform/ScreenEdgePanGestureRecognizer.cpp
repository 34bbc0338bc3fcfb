#include "platform/ScreenEdgePanGestureRecognizer.h"

#include <QWidget>

#include <cmath>

namespace platform {

ScreenEdgePanGestureRecognizer::ScreenEdgePanGestureRecognizer(Action action, double edgeWidth)
    : PanGestureRecognizer(std::move(action)), edgeWidth_(edgeWidth) {}

bool ScreenEdgePanGestureRecognizer::shouldBeginTouch() const {
  const QWidget* v = view();
  const QPointF start = v ? QPointF(v->mapFromGlobal(startGlobal_)) : startGlobal_;
  if (start.x() > edgeWidth_) return false;
  // A drag that goes left or mostly up and down is not a swipe back.
  const QPointF t = translationInView();
  return t.x() >= 0.0 && std::abs(t.y()) <= std::abs(t.x()) + 0.0001;
}

}  // namespace platform
