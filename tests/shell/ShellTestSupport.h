#pragma once
// Shared pieces of the shell screen tests: instant animations and a manual
// clock, a stand-in application delegate, and running what the event loop
// would run next.
#include "platform/Animator.h"
#include "platform/Scheduler.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/ApplicationDelegate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace shelltest {

// Counts chooseVC and answers a root screen that the test sets.
class FakeApplicationDelegate : public ApplicationDelegate {
 public:
  FakeApplicationDelegate() : previous_(ApplicationDelegate::shared()) { ApplicationDelegate::setShared(this); }
  ~FakeApplicationDelegate() override { ApplicationDelegate::setShared(previous_); }

  void chooseVC() override { ++chooseCount; }
  platform::ViewController* getMainViewController() override { return root; }
  platform::Window* window() override { return win; }

  int chooseCount = 0;
  QPointer<platform::ViewController> root;
  QPointer<platform::Window> win;

 private:
  ApplicationDelegate* previous_;
};

class ShellTest : public ::testing::Test {
 protected:
  platform::ScopedInstantAnimations instant_;
  platform::ManualScheduler clock_;
  platform::ScopedScheduler scopedClock_{clock_};
};

inline void runPendingEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace shelltest
