#pragma once
// What a person meets in a screen test: a tap is taken by whatever lies on
// top where it lands (an overlay over a button takes it), a wheel turn goes
// to what lies under the pointer and up through what holds it, and a screen
// has settled once every service request has ended, when no progress overlay
// may be left.
#include "platform/RequestInFlight.h"
#include "platform/SyntheticTouch.h"
#include "platform/ViewControllerHud.h"
#include "support/RealTimings.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace testsupport {

// A tap on the middle of `target`, received by the topmost widget of `window` there.
inline void tapOnScreen(QWidget& window, QWidget* target) {
  const QPoint at = target->mapTo(&window, target->rect().center());
  if (QWidget* hit = window.childAt(at)) platform::touch::tap(hit, hit->mapFrom(&window, at));
}

// Two taps on the middle of `target` 70 ms apart, as a hurried finger makes
// them. A busy machine can stretch those 70 ms past the desktop's
// double-click interval, which would make them two single taps: the interval
// is widened after the first tap, until the second has been taken (the first
// is judged against the interval as it is, like any tap).
inline void doubleTapOnScreen(QWidget& window, QWidget* target) {
  tapOnScreen(window, target);
  struct WideDoubleClicks {
    int kept = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    WideDoubleClicks() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(2000); }
    ~WideDoubleClicks() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(kept); }
  } wide;
  letTimePass(70);
  tapOnScreen(window, target);
}

// One notch of a mouse wheel turned away from the person (up the content).
inline constexpr int kNotch = 120;

// A turn of the mouse wheel (angleDelta, kNotch per notch; negative turns
// down) or a touchpad's movement (pixelDelta) at `at` in the shown `window`,
// delivered as the window delivers one: to the widget under the pointer, and
// up through the widgets that hold it while they ignore it (a plain
// sendEvent would stop at the first). Answers whether some widget took it.
inline bool wheelAt(QWidget& window, QPoint at, QPoint angleDelta, QPoint pixelDelta = {},
                    Qt::ScrollPhase phase = Qt::NoScrollPhase) {
  QWidget* under = window.childAt(at);
  if (!under) under = &window;
  QWheelEvent ev(QPointF(under->mapFrom(&window, at)), QPointF(window.mapToGlobal(at)), pixelDelta, angleDelta,
                 Qt::NoButton, Qt::NoModifier, phase, false);
  QSpontaneKeyEvent::setSpontaneous(&ev);
  QApplication::instance()->notify(under, &ev);
  return ev.isAccepted();
}

// The same over the middle of `target`.
inline bool wheelOver(QWidget& window, QWidget* target, QPoint angleDelta, QPoint pixelDelta = {}) {
  return wheelAt(window, target->mapTo(&window, target->rect().center()), angleDelta, pixelDelta);
}

// Runs the event loop until no service request is on its way.
inline bool waitUntilRequestsEnded(int ms = 10000) {
  return waitUntil([] { return platform::RequestInFlight::count() == 0; }, ms);
}

}  // namespace testsupport
