#include "platform/FontWarmUp.h"

#include <QCoreApplication>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

namespace platform {

FontWarmUp::FontWarmUp() : thread_([this] { run(); }) {}

FontWarmUp::~FontWarmUp() { finish(); }

void FontWarmUp::applicationReady() {
  {
    std::lock_guard lock(mutex_);
    if (next_ == Next::Wait) next_ = Next::Fill;
  }
  changed_.notify_all();
}

void FontWarmUp::fontconfigReady() {
  static std::once_flag once;
  std::call_once(once, [] { FcInit(); });
}

void FontWarmUp::finish() {
  {
    std::lock_guard lock(mutex_);
    if (next_ == Next::Wait) next_ = Next::Stop;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void FontWarmUp::run() {
  fontconfigReady();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return next_ != Next::Wait; });
  const bool fill = next_ == Next::Fill;
  lock.unlock();
  // Qt's font list belongs to the GUI application; it is guarded by Qt's own
  // lock, so the main thread simply waits for it if it gets there first.
  if (fill && QCoreApplication::instance()) QFontDatabase::families();
}

}  // namespace platform
