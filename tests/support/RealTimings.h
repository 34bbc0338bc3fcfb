#pragma once
// Screen fixtures make animations instant, which hides what happens when a
// person leaves a screen while something on it still moves: with instant
// animations nothing is ever mid-way. A test (or a fixture member) holding a
// RealTimings runs every animation at its own duration until it goes, and
// letTimePass lets real time go by with the event loop running, as it does
// between a person's taps.
//
//   TEST_F(SomeScreenTest, BackWhileItSlides) {
//     testsupport::RealTimings realTimings;
//     ...start the slide, tap back...
//     testsupport::letTimePass(500);
//   }
#include "support/WaitUntil.h"
#include "platform/Animator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

namespace testsupport {

class RealTimings {
 public:
  RealTimings() : previous_(platform::Animator::isInstant()) { platform::Animator::setInstant(false); }
  ~RealTimings() { platform::Animator::setInstant(previous_); }
  RealTimings(const RealTimings&) = delete;
  RealTimings& operator=(const RealTimings&) = delete;

 private:
  bool previous_;
};

// Runs the event loop for ms milliseconds of real time: animations advance,
// timers fire, screens waiting for deletion are deleted.
inline void letTimePass(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    waitForEvents(std::min<qint64>(5, ms - t.elapsed()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace testsupport
