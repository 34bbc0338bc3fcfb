#pragma once
// Helpers for the platform UI tests: a screen that records its lifecycle, and
// running the work the event loop would do next (deferred deletes, queued calls).
#include "platform/ViewController.h"

#include <QCoreApplication>
#include <QEvent>

#include <string>
#include <vector>

namespace uitest {

struct LifecycleLog {
  std::vector<std::string> entries;
  std::string take() {
    std::string out;
    for (const auto& e : entries) out += (out.empty() ? "" : " ") + e;
    entries.clear();
    return out;
  }
};

class RecordingScreen : public platform::ViewController {
 public:
  RecordingScreen(std::string name, LifecycleLog& log) : name_(std::move(name)), log_(log) {}
  ~RecordingScreen() override { log_.entries.push_back(name_ + ".deleted"); }

  void viewDidLoad() override { note("didLoad"); }
  void viewWillAppear(bool) override { note("willAppear"); }
  void viewDidAppear(bool) override { note("didAppear"); }
  void viewWillDisappear(bool) override { note("willDisappear"); }
  void viewDidDisappear(bool) override { note("didDisappear"); }

 private:
  void note(const char* what) { log_.entries.push_back(name_ + "." + what); }
  std::string name_;
  LifecycleLog& log_;
};

// What the event loop would run next: queued calls, then deferred deletes.
inline void runPendingEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace uitest
