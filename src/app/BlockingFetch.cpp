/*
 * Keeps main-thread blocking fetches in order with one shared record: fetchJsonObjectBlocking
 * raises the waiting flag around the transport call, and afterBlockingFetch holds any task given
 * to it during that wait. After the wait, a zero-delay timer runs runHeld, which drains the held
 * tasks in the order given.
 */
#include "app/BlockingFetch.h"

#include "platform/HttpTransport.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QTimer>

#include <deque>

namespace {

struct Waits {
  bool waiting = false;
  bool running = false;  // a queued task is running now
  std::deque<std::function<void()>> held;
};

Waits& waits() {
  static Waits w;
  return w;
}

void runHeld() {
  Waits& w = waits();
  // A task that starts a fetch runs a nested event loop, in which an earlier timer may fire; this
  // guard keeps that second drain from running tasks out of turn.
  if (w.running) return;
  w.running = true;
  while (!w.waiting && !w.held.empty()) {
    // The task is taken off the queue before it runs, so anything it queues lands behind the tasks
    // still held.
    const std::function<void()> task = std::move(w.held.front());
    w.held.pop_front();
    task();
  }
  w.running = false;
}

void runHeldLater() {
  if (!waits().held.empty()) QTimer::singleShot(0, QCoreApplication::instance(), &runHeld);
}

}  // namespace

std::optional<Json> fetchJsonObjectBlocking(platform::HttpMethod method, const std::string& address) {
  Waits& w = waits();
  if (w.waiting) {
    qCWarning(lcApp) << "a blocking fetch was asked for while another waits; not started";
    return std::nullopt;
  }
  w.waiting = true;
  const platform::HttpReply reply = platform::HttpTransport::instance().fetchBlocking(method, address, kBlockingFetchBound);
  w.waiting = false;
  // Held tasks run in a later event-loop turn, after this caller has returned, not inside its
  // stack.
  runHeldLater();
  if (!reply.transportOk) return std::nullopt;
  auto body = json::parse(reply.body.toStdString());
  if (!body || !body->is_object()) return std::nullopt;
  return body;
}

bool blockingFetchWaiting() { return waits().waiting; }

void afterBlockingFetch(std::function<void()> task) {
  Waits& w = waits();
  // Behind what is already queued, so the order holds.
  if (!w.waiting && !w.running && w.held.empty()) {
    // Example: with nothing waiting, held or running, the task runs now; called from a task inside
    // runHeld, it is queued, though no fetch waits.
    task();
    return;
  }
  w.held.push_back(std::move(task));
  // While a fetch waits, the fetch's own end schedules the drain.
  if (!w.waiting) runHeldLater();
}
