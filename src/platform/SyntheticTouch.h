#pragma once
// Real mouse events sent to a widget, for tests and automation: they go
// through the widget's own handling and the gesture recognizers, as a user's
// touches do. Every event of one touch goes to the widget that got the press
// (as the mouse grab does); positions are in that widget's coordinates as it
// was when the touch went down, so a widget dragged along does not drag the
// pointer with it.
#include <QPoint>

class QWidget;

namespace platform::touch {

void press(QWidget* w, QPoint local);
void move(QWidget* w, QPoint local);
void release(QWidget* w, QPoint local);
// Press and release at `local` (the centre when not given).
void tap(QWidget* w);
void tap(QWidget* w, QPoint local);
// Press at `from`, `steps` moves to `to`, release at `to`.
void drag(QWidget* w, QPoint from, QPoint to, int steps = 5);

}  // namespace platform::touch
