#include "platform/WebEngineModule.h"

#include "platform/Log.h"
#include "platform/WebEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPluginLoader>

namespace platform {

WebEngineModule::WebEngineModule(QStringList folders) : folders_(std::move(folders)) {}

WebEngineModule& WebEngineModule::shared() {
  static WebEngineModule module({QCoreApplication::applicationDirPath(), QStringLiteral(VELKO_WEBENGINE_BUILD_DIR)});
  return module;
}

void WebEngineModule::prepareApplication() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

QString WebEngineModule::fileName() { return QStringLiteral(VELKO_WEBENGINE_MODULE); }

QString WebEngineModule::locate() const {
  for (const QString& folder : folders_) {
    if (folder.isEmpty()) continue;
    const QFileInfo file(QDir(folder).filePath(fileName()));
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

WebEngineFactory* WebEngineModule::factory() {
  if (tried_) return factory_;
  tried_ = true;
  const QString path = locate();
  if (path.isEmpty()) {
    error_ = QStringLiteral("%1 not found in %2").arg(fileName(), folders_.join(QStringLiteral(", ")));
  } else {
    QElapsedTimer clock;
    clock.start();
    // The loader's end does not unload the module: it stays for the process.
    QPluginLoader loader(path);
    QObject* root = loader.instance();
    factory_ = qobject_cast<WebEngineFactory*>(root);
    if (factory_)
      qCInfo(lcPlatform).noquote() << "browser engine loaded from" << path << "in" << clock.elapsed() << "ms";
    else
      error_ = root ? QStringLiteral("%1 is not the browser-engine module").arg(path) : loader.errorString();
  }
  if (!factory_) qCWarning(lcPlatform).noquote() << "browser engine not available, web pages cannot be shown:" << error_;
  return factory_;
}

}  // namespace platform
