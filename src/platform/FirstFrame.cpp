#include "platform/FirstFrame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace platform {

namespace {

// Qt paints a widget window whole while it delivers the window's expose, so
// a call queued from there runs after the first frame.
class FirstFrameWaiter : public QObject {
 public:
  FirstFrameWaiter(QWidget* window, std::function<void()> fn) : QObject(window), window_(window), fn_(std::move(fn)) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose) QTimer::singleShot(0, this, [this] { run(false); });
    return false;
  }

  // Unless forced, only once the window is on the screen.
  void run(bool force) {
    QWindow* handle = window_ ? window_->windowHandle() : nullptr;
    if (!force && (!handle || !handle->isExposed())) return;
    if (handle) handle->removeEventFilter(this);
    std::function<void()> fn = std::move(fn_);
    deleteLater();
    if (fn) fn();
  }

 private:
  QPointer<QWidget> window_;
  std::function<void()> fn_;
};

}  // namespace

void runAfterFirstFrame(QWidget* window, std::function<void()> fn) {
  if (!window) return;
  auto* waiter = new FirstFrameWaiter(window, std::move(fn));
  QWindow* handle = window->windowHandle();
  if (handle && !handle->isExposed()) return handle->installEventFilter(waiter);
  // Already on the screen, or never to be (no platform window): no frame to wait for.
  QTimer::singleShot(0, waiter, [waiter] { waiter->run(true); });
}

}  // namespace platform
