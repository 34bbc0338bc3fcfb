#pragma once
// Runs the event loop until a condition holds (a reply over real HTTP, a page
// loaded by the browser engine), at most `ms` milliseconds. Answers whether
// the condition holds.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace testsupport {

inline bool waitUntil(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Delivers what is queued: posted calls, then the screens waiting for deletion.
inline void runPendingEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// waitUntil for a screen test: ten seconds at most, then what the condition
// queued is delivered, and the condition must still hold.
inline bool waitUntilSettled(const std::function<bool()>& done) {
  const bool held = waitUntil(done, 10000);
  runPendingEvents();
  return held && done();
}

}  // namespace testsupport
