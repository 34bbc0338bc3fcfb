#pragma once
// Runs the event loop until a condition holds (a reply over real HTTP, a page
// loaded by the browser engine), at most `ms` milliseconds. Answers whether
// the condition holds.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace testsupport {

// Delivers what is queued, then sleeps until the next event arrives, at most
// `ms` milliseconds. A wait must sleep: a waiting test that spins takes a
// whole processor from the programs it waits on (the development service,
// the browser engine, the tests running beside it), and on a machine of two
// processors that alone doubles the suite's time. The bound is short because
// some conditions are set by other threads, which wake no event loop.
inline void waitForEvents(int ms = 5) {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  wake.start(std::max(ms, 1));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

inline bool waitUntil(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) waitForEvents(std::min<qint64>(5, ms - t.elapsed()));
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
