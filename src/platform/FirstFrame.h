#pragma once
// Work that must not hold back the window's first frame (loading a module,
// reaching a server) starts once that frame is on the screen.
#include <QWidget>

#include <functional>

namespace platform {

// Runs fn on the main thread once window's first frame has been painted;
// soon, when the window has already been shown on the screen. Dropped when
// the window is gone first.
void runAfterFirstFrame(QWidget* window, std::function<void()> fn);

}  // namespace platform
