#include "platform/SyntheticTouch.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace platform::touch {

namespace {
// The widget's place on screen when the touch went down: a widget that moves
// under the finger (a dragged layer) must not move the finger with it.
QPointer<QWidget> g_pressed;
QPoint g_origin;

void send(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
  if (!w) return;
  if (type == QEvent::MouseButtonPress) {
    g_pressed = w;
    g_origin = w->mapToGlobal(QPoint(0, 0));
  }
  const QPoint origin = g_pressed == w ? g_origin : w->mapToGlobal(QPoint(0, 0));
  const QPoint global = origin + local;
  QMouseEvent ev(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &ev);
}
}  // namespace

void press(QWidget* w, QPoint local) {
  send(w, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
}

void move(QWidget* w, QPoint local) { send(w, QEvent::MouseMove, local, Qt::NoButton, Qt::LeftButton); }

void release(QWidget* w, QPoint local) {
  send(w, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
}

void tap(QWidget* w) {
  if (w) tap(w, w->rect().center());
}

void tap(QWidget* w, QPoint local) {
  QPointer<QWidget> guard = w;
  press(w, local);
  if (guard) release(w, local);
}

void drag(QWidget* w, QPoint from, QPoint to, int steps) {
  QPointer<QWidget> guard = w;
  press(w, from);
  steps = std::max(1, steps);
  for (int i = 1; i <= steps && guard; ++i) move(w, from + (to - from) * i / steps);
  if (guard) release(w, to);
}

}  // namespace platform::touch
