/*
 * Measures how much of a view's bottom the on-screen keyboard hides, and how far a form must rise
 * for a field to clear that much.
 */
#include "platform/Keyboard.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

#include <algorithm>

namespace platform::keyboard {

int coveredHeight(const QWidget* view) {
  const QInputMethod* input = QGuiApplication::inputMethod();
  if (!view || !input || !input->isVisible()) return 0;
  const QRectF keys = input->keyboardRectangle();  // in the window's coordinates
  if (keys.isEmpty() || !view->window()) return 0;
  const QRect inView(view->mapFrom(view->window(), keys.topLeft().toPoint()), keys.size().toSize());
  return std::max(0, view->rect().bottom() + 1 - inView.top());
}

int liftToClear(const QRect& field, int viewHeight, int covered) {
  if (covered <= 0) return 0;
  // A field ending at 480 in a 600-high view with 200 covered leaves the visible area ending at
  // 400, so the lift is 80; it is capped at field.top() so the field never rises past the view's
  // top.
  const int overlap = field.bottom() + 1 - (viewHeight - covered);
  return std::clamp(overlap, 0, std::max(0, field.top()));
}

}  // namespace platform::keyboard
