#include "platform/PluginModule.h"

#include "platform/AfterFirstFrame.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPluginLoader>
#include <QThread>

namespace platform {

PluginModule::PluginModule(QString fileName, QString what, QString without, QStringList folders)
    : fileName_(std::move(fileName)), what_(std::move(what)), without_(std::move(without)), folders_(std::move(folders)) {}

QStringList PluginModule::programFolders(const QString& buildFolder) {
  return {QCoreApplication::applicationDirPath(), buildFolder};
}

QString PluginModule::locate() const {
  for (const QString& folder : folders_) {
    if (folder.isEmpty()) continue;
    const QFileInfo file(QDir(folder).filePath(fileName_));
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

QObject* PluginModule::loadRoot() {
  path_ = locate();
  if (path_.isEmpty()) return nullptr;
  QElapsedTimer clock;
  clock.start();
  // The loader's end does not unload the module: it stays for the process.
  QPluginLoader loader(path_);
  root_ = loader.instance();
  loadMs_ = clock.elapsed();
  if (!root_) loaderError_ = loader.errorString();
  // Made on whichever thread asked first, the entry belongs with the rest of
  // the program on the main thread, as Qt's own plugins do: what it makes
  // later (timers, sockets) must not live on a request thread that ends.
  // (Only the thread an object lives on may move it.)
  const QCoreApplication* app = QCoreApplication::instance();
  if (root_ && app && !root_->parent() && root_->thread() == QThread::currentThread() &&
      app->thread() != QThread::currentThread())
    root_->moveToThread(app->thread());
  return root_;
}

void PluginModule::settle(void* entry) {
  entry_ = entry;
  report(entry != nullptr);
  tried_.store(true, std::memory_order_release);
}

void PluginModule::report(bool loaded) {
  if (loaded) {
    qCInfo(lcPlatform).noquote() << what_ << "loaded from" << path_ << "in" << loadMs_ << "ms";
    return;
  }
  if (path_.isEmpty())
    error_ = QStringLiteral("%1 not found in %2").arg(fileName_, folders_.join(QStringLiteral(", ")));
  else if (root_)
    error_ = QStringLiteral("%1 is not the %2 module").arg(path_, what_);
  else
    error_ = loaderError_;
  qCWarning(lcPlatform).noquote() << what_ << "not available," << without_ << error_;
}

void PluginModule::afterFirstFrameUnlessTried(QObject* context, std::function<void()> call) {
  if (tried_) return call();
  afterFirstFrame(context, std::move(call));
}

}  // namespace platform
