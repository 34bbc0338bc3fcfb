// A module that takes its time to load, as one with large libraries behind it
// does: its entry takes a while to make. It counts the entries made, so that a
// test can tell that it was loaded once.
#include <QObject>
#include <QtPlugin>

#include <atomic>
#include <chrono>
#include <thread>

namespace testsupport {

class SlowModule : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.velko.tests.SlowModule")
  Q_PROPERTY(int made READ made CONSTANT)
 public:
  SlowModule() {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ++madeCount();
  }
  static int made() { return madeCount(); }

 private:
  static std::atomic<int>& madeCount() {
    static std::atomic<int> count = 0;
    return count;
  }
};

}  // namespace testsupport

#include "SlowModule.moc"
