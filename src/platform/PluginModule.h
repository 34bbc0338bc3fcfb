#pragma once
// A module of ours (a Qt plugin) loaded the first time it is needed, so that
// a start that never needs it never loads the libraries behind it. It is
// looked for in the given folders in order (the program's own folder, then
// the folder the build put it in, which is where tests find it). When it
// cannot be loaded, errorString() says why and where it was looked for, and
// the log says so once; nothing fails harder than that.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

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
  // Whether loading has been tried (whatever came of it).
  bool tried() const { return tried_; }

  // Runs call at once when loading has been tried; otherwise once the first
  // frame has been drawn (platform::afterFirstFrame), so that nothing asked
  // for before it loads the module ahead of that frame. Dropped when context
  // goes first.
  void afterFirstFrameUnlessTried(QObject* context, std::function<void()> call);

  // Loads the module on the first call; null when it cannot be loaded or its
  // entry is not an Interface.
  template <class Interface>
  Interface* load() {
    if (!tried_) entry_ = qobject_cast<Interface*>(loadRoot());
    if (!reported_) report(entry_ != nullptr);
    return static_cast<Interface*>(entry_);
  }

 private:
  QObject* loadRoot();
  void report(bool loaded);

  QString fileName_;
  QString what_;
  QString without_;
  QStringList folders_;
  bool tried_ = false;
  bool reported_ = false;
  QObject* root_ = nullptr;
  void* entry_ = nullptr;
  qint64 loadMs_ = 0;
  QString path_;
  QString loaderError_;
  QString error_;
};

}  // namespace platform
