#pragma once
// The first text a window measures waits for fontconfig to read its
// configuration and caches and for Qt to list every installed font, a good
// part of the time to the first frame. Both are shared by the whole process,
// so a thread of their own does them while the main thread builds the
// application object and the first screen: fontconfig from construction on,
// Qt's font list once the application object exists (applicationReady()).
// Font engines are per thread in Qt, so nothing else is done ahead here: any
// more would only hold the main thread's first fonts back behind Qt's lock.
//
// fontconfig sets itself up once per process only when one thread at a time
// asks: two threads asking together each read the whole configuration and one
// result is thrown away. So fontconfigReady() comes before the main thread's
// first font (the window calls it before building its first screen): it waits
// for the thread's set-up if that is under way, or does it itself if there is
// no thread or it has not started yet, and never does it twice.
//
// finish() (or the destructor) waits for the thread; call it, or let a guard
// do it, before the application object goes, on every way out.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // The application object exists: Qt's font list may be filled now.
  void applicationReady();
  // fontconfig is set up when this returns; call it before the first font.
  static void fontconfigReady();
  // Waits for the thread; without applicationReady() it stops after fontconfig.
  void finish();

 private:
  enum class Next { Wait, Fill, Stop };
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  Next next_ = Next::Wait;
  std::thread thread_;
};

}  // namespace platform
