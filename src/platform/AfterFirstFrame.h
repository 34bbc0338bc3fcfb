#pragma once
// Work the first frame does not show waits until that frame has been drawn.
// A zero-time single shot is not enough: it runs before a new window's first
// expose, so whatever it loads or starts delays the first picture. A call
// given here runs on the next turn of the event loop after the first window
// has been painted; when on the next turn no shown window is still waiting
// for its first picture (none shown, or the first frame is done) it runs
// then, as a zero-time single shot would. A window that is never painted
// holds the calls back for a second at most. Main thread only.
#include <QObject>

#include <functional>

namespace platform {

// `call` is dropped when `context` goes first.
void afterFirstFrame(QObject* context, std::function<void()> call);

}  // namespace platform
