/*
 * Works out a drag from global positions: the translation is the current point minus the start
 * point. A real touch begins the gesture only once it has moved far enough and canBegin allows it,
 * and from then on every move reports Changed. The simulate calls drive the same state transitions
 * from code, placing the current point at start plus the given translation.
 */
#include "platform/PanGestureRecognizer.h"

#include <QWidget>

#include <cmath>

namespace platform {

PanGestureRecognizer::PanGestureRecognizer(Action action) : GestureRecognizer(std::move(action)) {}

QPointF PanGestureRecognizer::translationInView(const QWidget*) const { return currentGlobal_ - startGlobal_; }

// Moves the origin so that translationInView returns translation right now. At current (50, 50),
// setTranslation((0, 0)) makes the start (50, 50), so later movement is counted from here.
void PanGestureRecognizer::setTranslation(QPointF translation) { startGlobal_ = currentGlobal_ - translation; }

bool PanGestureRecognizer::touchMoved(QPointF global) {
  currentGlobal_ = global;
  // Once the gesture has begun, each move only reports Changed and never begins it again.
  if (isActive()) {
    transition(State::Changed);
    return false;
  }
  if (state() != State::Possible) return false;
  const QPointF d = global - startGlobal_;
  // The comparison is <=, so a move of exactly kMovementThreshold still waits.
  if (std::hypot(d.x(), d.y()) <= kMovementThreshold) return false;
  if (!canBegin()) return false;
  transition(State::Began);
  return true;
}

bool PanGestureRecognizer::touchEnded(QPointF global) {
  if (!isActive()) return false;
  currentGlobal_ = global;
  transition(State::Ended);
  return true;
}

bool PanGestureRecognizer::simulateBegin(QPointF startInView) {
  QWidget* v = view();
  // Without a view, the given point is taken as already global.
  const QPointF global = v ? QPointF(v->mapToGlobal(startInView.toPoint())) : startInView;
  GestureRecognizer::touchBegan(global, v);
  // Unlike touchMoved, no movement threshold applies here: it begins at once if allowed.
  if (!canBegin()) return false;
  transition(State::Began);
  return true;
}

void PanGestureRecognizer::simulateChange(QPointF translation) {
  if (!isActive()) return;
  currentGlobal_ = startGlobal_ + translation;
  transition(State::Changed);
}

void PanGestureRecognizer::simulateEnd(QPointF translation) {
  if (!isActive()) return;
  currentGlobal_ = startGlobal_ + translation;
  transition(State::Ended);
}

void PanGestureRecognizer::simulateCancel() {
  if (isActive()) transition(State::Cancelled);
}

}  // namespace platform
