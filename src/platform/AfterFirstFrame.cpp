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

  void add(QObject* context, std::function<void()> call) {
    if (painted_ || !windowWaiting()) {
      QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
      return;
    }
    if (waiting_.empty()) {
      QCoreApplication::instance()->installEventFilter(this);
      cap_.start(kLongestWaitMs);
    }
    waiting_.emplace_back(context, std::move(call));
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
