#pragma once
// The on-screen keyboard, where the system has one. A desktop types on a
// keyboard of its own, so nothing covers the window's bottom there and a
// form has nothing to move out of the way.
#include <QRect>

class QWidget;

namespace platform::keyboard {

// How much of `view`'s bottom an on-screen keyboard covers now; 0 when none shows.
int coveredHeight(const QWidget* view);

// How far a form must move up so that `field` (in the view's coordinates,
// where the form rests) clears `covered` points of keyboard over the bottom
// of a view `viewHeight` high, without lifting the field past the view's top.
int liftToClear(const QRect& field, int viewHeight, int covered);

}  // namespace platform::keyboard
