/*
 * Implements the process-wide scheduler and its two kinds. instance returns an override installed
 * by a test, or else one QtScheduler that lives in a static. QtScheduler gives each task its own
 * QTimer, kept under an increasing id. A one-shot task removes its entry before it runs, and
 * cancel or a destroyed context stops the timer and removes it. ManualScheduler keeps its tasks in
 * an id-ordered map with due times on its own clock, and runs them only inside advance.
 */
#include "platform/Scheduler.h"

#include <QTimer>

#include <unordered_map>

namespace platform {

namespace {
Scheduler* g_override = nullptr;
}

Scheduler& Scheduler::instance() {
  if (g_override) return *g_override;
  static QtScheduler qt;
  return qt;
}

void Scheduler::setInstance(Scheduler* s) { g_override = s; }

struct QtScheduler::Impl {
  std::unordered_map<TaskId, QPointer<QTimer>> timers;
  TaskId next = 1;
};

QtScheduler::QtScheduler() : d(std::make_unique<Impl>()) {}
QtScheduler::~QtScheduler() {
  // Timers have no parent, so those still pending when the scheduler ends are deleted here.
  for (auto& [id, t] : d->timers)
    if (t) delete t.data();
}

Scheduler::TaskId QtScheduler::start(Millis delay, bool repeat, std::function<void()> fn, QObject* context) {
  const TaskId id = d->next++;
  auto* timer = new QTimer();
  timer->setSingleShot(!repeat);
  timer->setInterval(delay);
  timer->setTimerType(Qt::PreciseTimer);
  if (context) {
    // If the timer is gone first, the connection goes with it.
    QObject::connect(context, &QObject::destroyed, timer, [this, id] { cancel(id); });
  }
  QObject::connect(timer, &QTimer::timeout, timer, [this, id, repeat, fn = std::move(fn)] {
    auto keep = fn;  // the task may cancel itself while running
    // A one-shot task leaves the map before fn runs, so isPending reports false inside the
    // callback. The timer is deleted later, not here, because its own signal is still being
    // handled.
    if (!repeat) {
      auto it = d->timers.find(id);
      if (it != d->timers.end()) {
        if (it->second) it->second->deleteLater();
        d->timers.erase(it);
      }
    }
    keep();
  });
  d->timers.emplace(id, timer);
  timer->start();
  return id;
}

Scheduler::TaskId QtScheduler::after(Millis delay, std::function<void()> fn, QObject* context) {
  return start(delay, false, std::move(fn), context);
}

Scheduler::TaskId QtScheduler::every(Millis interval, std::function<void()> fn, QObject* context) {
  return start(interval, true, std::move(fn), context);
}

void QtScheduler::cancel(TaskId id) {
  auto it = d->timers.find(id);
  if (it == d->timers.end()) return;
  if (it->second) {
    it->second->stop();
    it->second->deleteLater();
  }
  d->timers.erase(it);
}

bool QtScheduler::isPending(TaskId id) const { return d->timers.count(id) != 0; }

Scheduler::TaskId ManualScheduler::add(Millis delay, Millis interval, std::function<void()> fn, QObject* context) {
  const TaskId id = next_++;
  // Due times are on the manual clock: the current time plus the delay.
  tasks_[id] = Task{now_ + delay, interval, std::move(fn), QPointer<QObject>(context), context != nullptr};
  return id;
}

Scheduler::TaskId ManualScheduler::after(Millis delay, std::function<void()> fn, QObject* context) {
  return add(delay, Millis{0}, std::move(fn), context);
}

Scheduler::TaskId ManualScheduler::every(Millis interval, std::function<void()> fn, QObject* context) {
  // A zero interval is raised to 1 ms. Otherwise the task would stay due at the same instant and
  // advance would never finish.
  if (interval <= Millis{0}) interval = Millis{1};
  return add(interval, interval, std::move(fn), context);
}

void ManualScheduler::cancel(TaskId id) { tasks_.erase(id); }

bool ManualScheduler::isPending(TaskId id) const {
  auto it = tasks_.find(id);
  // A task whose context has died counts as not pending, even though it stays in the map until the
  // next advance.
  return it != tasks_.end() && !(it->second.hasContext && !it->second.context);
}

std::size_t ManualScheduler::pendingCount() const {
  std::size_t n = 0;
  for (auto& [id, t] : tasks_)
    if (!(t.hasContext && !t.context)) ++n;
  return n;
}

void ManualScheduler::advance(Millis by) {
  const Millis target = now_ + by;
  for (;;) {
    // Earliest due task (ties: first scheduled).
    auto best = tasks_.end();
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
      if (it->second.hasContext && !it->second.context) continue;
      if (it->second.due <= target && (best == tasks_.end() || it->second.due < best->second.due)) best = it;
    }
    // Drop tasks whose owner died.
    for (auto it = tasks_.begin(); it != tasks_.end();) {
      if (it->second.hasContext && !it->second.context) it = tasks_.erase(it);
      else ++it;
    }
    if (best == tasks_.end()) break;
    const TaskId id = best->first;
    Task& t = best->second;
    // The clock moves to the task's due time, so a task scheduled from inside fn counts its delay
    // from then.
    now_ = std::max(now_, t.due);
    // fn is copied and the task rescheduled or erased before it runs, so the callback may cancel
    // or reschedule freely. For example, every(1000) followed by advance(2500) runs at 1000 and
    // 2000, then stops with the clock at 2500.
    auto fn = t.fn;
    if (t.interval > Millis{0}) t.due += t.interval;
    else tasks_.erase(id);
    fn();
  }
  now_ = target;
}

}  // namespace platform
