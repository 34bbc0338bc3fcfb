#include "platform/AfterFirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr int kLongestWaitMs = 1000;

// Watches the windows' expose events until the first one has been painted:
// Qt paints and flushes a widget window while it delivers its expose, so the
// end of that delivery is the end of the first frame.
class FirstFrameWatch : public QObject {
 public:
  explicit FirstFrameWatch(QObject* parent) : QObject(parent) {
    cap_.setSingleShot(true);
    connect(&cap_, &QTimer::timeout, this, [this] { release(); });
  }

  // Looked at on the next turn, since a screen built now is often shown by
  // the same turn's later code.
  void add(QObject* context, std::function<void()> call) {
    QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        context,
        [this, guard, call = std::move(call)]() mutable {
          if (painted_ || !windowWaiting()) call();
          else hold(guard, std::move(call));
        },
        Qt::QueuedConnection);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed()) {
      painted_ = true;
      // Queued behind the expose's own delivery, which paints the frame.
      QMetaObject::invokeMethod(this, [this] { release(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void hold(QPointer<QObject> context, std::function<void()> call) {
    if (waiting_.empty()) {
      QCoreApplication::instance()->installEventFilter(this);
      cap_.start(kLongestWaitMs);
    }
    waiting_.emplace_back(std::move(context), std::move(call));
  }

  static bool windowWaiting() {
    for (QWindow* w : QGuiApplication::topLevelWindows())
      if (w->isVisible() && !w->isExposed()) return true;
    return false;
  }

  void release() {
    if (waiting_.empty()) return;
    QCoreApplication::instance()->removeEventFilter(this);
    cap_.stop();
    auto calls = std::exchange(waiting_, {});
    for (auto& [context, call] : calls)
      if (context) call();
  }

  bool painted_ = false;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
  QTimer cap_;
};

FirstFrameWatch& watch() {
  static QPointer<FirstFrameWatch> shared;
  if (!shared) shared = new FirstFrameWatch(QCoreApplication::instance());
  return *shared;
}

}  // namespace

void afterFirstFrame(QObject* context, std::function<void()> call) {
  if (!context || !call) return;
  watch().add(context, std::move(call));
}

}  // namespace platform
