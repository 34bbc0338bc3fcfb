#pragma once
// One place for delayed and repeating work. The application runs on Qt timers;
// tests install a ManualScheduler and move its clock by hand, so a 2-second hint
// or a 61-second countdown is checked without waiting.
#include "platform/ScopedInstance.h"
#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace platform {

using Millis = std::chrono::milliseconds;

class Scheduler {
 public:
  using TaskId = std::uint64_t;
  virtual ~Scheduler() = default;

  // Runs fn once after delay. With a context, the task is dropped when the
  // context object is destroyed, so it never outlives its screen.
  virtual TaskId after(Millis delay, std::function<void()> fn, QObject* context = nullptr) = 0;
  // Runs fn every interval until cancelled (or the context dies).
  virtual TaskId every(Millis interval, std::function<void()> fn, QObject* context = nullptr) = 0;
  virtual void cancel(TaskId id) = 0;
  virtual bool isPending(TaskId id) const = 0;

  // The process-wide scheduler: a QtScheduler unless a test installed another.
  static Scheduler& instance();
  // Installs s (not owned) as the process-wide scheduler; nullptr restores the default.
  static void setInstance(Scheduler* s);
};

class QtScheduler final : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;
  TaskId after(Millis delay, std::function<void()> fn, QObject* context = nullptr) override;
  TaskId every(Millis interval, std::function<void()> fn, QObject* context = nullptr) override;
  void cancel(TaskId id) override;
  bool isPending(TaskId id) const override;

 private:
  TaskId start(Millis delay, bool repeat, std::function<void()> fn, QObject* context);
  struct Impl;
  std::unique_ptr<Impl> d;
};

// A clock that moves only when told to.
class ManualScheduler final : public Scheduler {
 public:
  TaskId after(Millis delay, std::function<void()> fn, QObject* context = nullptr) override;
  TaskId every(Millis interval, std::function<void()> fn, QObject* context = nullptr) override;
  void cancel(TaskId id) override;
  bool isPending(TaskId id) const override;

  // Moves the clock forward, running every task that falls due, in time order.
  void advance(Millis by);
  Millis now() const { return now_; }
  std::size_t pendingCount() const;

 private:
  struct Task {
    Millis due;
    Millis interval;  // zero for one-shot tasks
    std::function<void()> fn;
    QPointer<QObject> context;
    bool hasContext = false;
  };
  TaskId add(Millis delay, Millis interval, std::function<void()> fn, QObject* context);
  std::map<TaskId, Task> tasks_;
  TaskId next_ = 1;
  Millis now_{0};
};

using ScopedScheduler = ScopedInstance<Scheduler>;

}  // namespace platform
