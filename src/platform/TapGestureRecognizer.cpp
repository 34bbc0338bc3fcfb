/*
 * A tap recognizer: the touch fails once it strays too far from where it began, and a release that
 * the base class still lets begin ends the gesture as recognized. A touch that starts on a button,
 * text field, spin box or combo box under the view is refused. simulateTap drives the same
 * began-and-ended path from a point in the view.
 */
#include "platform/TapGestureRecognizer.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {
// Controls whose own tap has a meaning: they win over a tap recognizer of an
// enclosing view, as buttons do on the phone.
bool isControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w);
}
}  // namespace

TapGestureRecognizer::TapGestureRecognizer(Action action) : GestureRecognizer(std::move(action)) {}

bool TapGestureRecognizer::touchMoved(QPointF global) {
  currentGlobal_ = global;
  const QPointF d = global - startGlobal_;
  // The straight-line distance from the start is compared, not each axis: a drift of 3 across and
  // 4 down counts as 5.
  if (std::hypot(d.x(), d.y()) > kMovementThreshold) touchFailed();
  return false;
}

bool TapGestureRecognizer::touchEnded(QPointF global) {
  currentGlobal_ = global;
  // When canBegin refuses, the release returns false and leaves the state alone.
  if (!canBegin()) return false;
  transition(State::Ended);
  return true;
}

bool TapGestureRecognizer::shouldBeginTouch() const {
  // The walk runs from the touched widget up to the view, not including it, so a label inside a
  // button also refuses. A null target begins.
  for (const QWidget* w = target_.data(); w && w != view(); w = w->parentWidget())
    if (isControl(w)) return false;
  return true;
}

bool TapGestureRecognizer::simulateTap(QPointF location) {
  QWidget* v = view();
  // Without a view, location is taken as already global.
  const QPointF global = v ? QPointF(v->mapToGlobal(location.toPoint())) : location;
  GestureRecognizer::touchBegan(global, v);
  return touchEnded(global);
}

}  // namespace platform
