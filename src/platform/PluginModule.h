#pragma once
// A module of ours (a Qt plugin) loaded the first time it is needed, so that
// a start that never needs it never loads the libraries behind it. It is
// looked for in the given folders in order (the program's own folder, then
// the folder the build put it in, which is where tests find it). When it
// cannot be loaded, errorString() says why and where it was looked for, and
// the log says so once; nothing fails harder than that.
//
// Any thread may ask for it (the development service's request threads seal
// and open envelopes with the cryptography module): it is loaded once, every
// caller that comes while it loads waits for that load, and all see its one
// result.
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>

namespace platform {

class PluginModule {
 public:
  // `what` names the module in the log; `without` says what cannot be done
  // without it.
  PluginModule(QString fileName, QString what, QString without, QStringList folders);

  // Where the program's own modules are looked for: next to the executable,
  // then the folder the build put them in.
  static QStringList programFolders(const QString& buildFolder);

  // The module's file in the first folder that holds one; empty when none does.
  QString locate() const;
  QString errorString() const { return error_; }
  // Whether loading has been tried to the end (whatever came of it).
  bool tried() const { return tried_.load(std::memory_order_acquire); }

  // Runs call at once when loading has been tried; otherwise once the first
  // frame has been drawn (platform::afterFirstFrame), so that nothing asked
  // for before it loads the module ahead of that frame. Dropped when context
  // goes first.
  void afterFirstFrameUnlessTried(QObject* context, std::function<void()> call);

  // Loads the module on the first call, waiting for a load under way on
  // another thread; null when it cannot be loaded or its entry is not an
  // Interface.
  template <class Interface>
  Interface* load() {
    std::call_once(loading_, [this] { settle(qobject_cast<Interface*>(loadRoot())); });
    return static_cast<Interface*>(entry_);
  }

 private:
  QObject* loadRoot();
  // Keeps what the load gave, says so in the log, and only then counts the
  // module as tried.
  void settle(void* entry);
  void report(bool loaded);

  QString fileName_;
  QString what_;
  QString without_;
  QStringList folders_;
  std::once_flag loading_;
  std::atomic<bool> tried_ = false;
  QObject* root_ = nullptr;
  void* entry_ = nullptr;
  qint64 loadMs_ = 0;
  QString path_;
  QString loaderError_;
  QString error_;
};

}  // namespace platform
