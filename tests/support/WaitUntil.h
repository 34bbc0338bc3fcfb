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

}  // namespace testsupport
