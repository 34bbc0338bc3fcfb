/*
 * Configures the generic PluginModule loader for the browser-engine module. Its file name and
 * build folder come from build-time macros, and factory() asks the loader for the WebEngineFactory
 * interface.
 */
#include "platform/WebEngineModule.h"

#include "platform/WebEngine.h"

#include <QCoreApplication>

namespace platform {

WebEngineModule::WebEngineModule(QStringList folders)
    : PluginModule(fileName(), QStringLiteral("browser engine"), QStringLiteral("web pages cannot be shown:"),
                   std::move(folders)) {}

WebEngineModule& WebEngineModule::shared() {
  // Made once, on the first call.
  static WebEngineModule module(programFolders(QStringLiteral(VELKO_WEBENGINE_BUILD_DIR)));
  return module;
}

void WebEngineModule::prepareApplication() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

QString WebEngineModule::fileName() { return QStringLiteral(VELKO_WEBENGINE_MODULE); }

WebEngineFactory* WebEngineModule::factory() { return load<WebEngineFactory>(); }

}  // namespace platform
