#pragma once
// What a person meets in a screen test: a tap is taken by whatever lies on
// top where it lands (an overlay over a button takes it), and a screen has
// settled once every service request has ended, when no progress overlay
// may be left.
#include "platform/RequestInFlight.h"
#include "platform/SyntheticTouch.h"
#include "platform/ViewControllerHud.h"
#include "support/WaitUntil.h"

#include <QWidget>

namespace testsupport {

// A tap on the middle of `target`, received by the topmost widget of `window` there.
inline void tapOnScreen(QWidget& window, QWidget* target) {
  const QPoint at = target->mapTo(&window, target->rect().center());
  if (QWidget* hit = window.childAt(at)) platform::touch::tap(hit, hit->mapFrom(&window, at));
}

// Runs the event loop until no service request is on its way.
inline bool waitUntilRequestsEnded(int ms = 10000) {
  return waitUntil([] { return platform::RequestInFlight::count() == 0; }, ms);
}

}  // namespace testsupport
