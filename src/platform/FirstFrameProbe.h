#pragma once
// For the start-up benchmark (bench/startup_bench): the first window shown is
// painted whole, then "first frame" goes to standard output and the program
// quits. Qt paints a widget window's every widget and flushes them while it
// delivers the window's first expose, so the end of that delivery is the end
// of the first frame. Header-only over Qt alone, so that the bare Qt window
// the benchmark measures against uses the very same probe.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>

namespace platform {

class FirstFrameProbe : public QObject {
 public:
  // Asked for by the benchmark through the environment.
  static bool requested() { return qEnvironmentVariableIsSet("VELKO_QUIT_AFTER_FIRST_PAINT"); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (done_ || event->type() != QEvent::Expose || !watched->isWindowType()) return false;
    done_ = true;
    QCoreApplication::sendEvent(watched, event);
    if (!static_cast<QWindow*>(watched)->isExposed()) {
      done_ = false;
      return true;
    }
    std::fputs("first frame\n", stdout);
    std::fflush(stdout);
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return true;
  }

 private:
  bool done_ = false;
};

}  // namespace platform
