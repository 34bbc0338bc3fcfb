/*
 * Binds the code-image module's build-time file name to a PluginModule and exposes its CodeEncoder
 * through the generic loader.
 */
#include "platform/CodeImagesModule.h"

#include "platform/CodeImages.h"

namespace platform {

CodeImagesModule::CodeImagesModule(QStringList folders)
    : PluginModule(fileName(), QStringLiteral("barcode and QR pictures"),
                   QStringLiteral("barcode and QR pictures stay empty:"), std::move(folders)) {}

CodeImagesModule& CodeImagesModule::shared() {
  // A function-local static, built once on the first call, with the folders programFolders derives
  // from the build directory.
  static CodeImagesModule module(programFolders(QStringLiteral(VELKO_CODEIMAGES_BUILD_DIR)));
  return module;
}

QString CodeImagesModule::fileName() { return QStringLiteral(VELKO_CODEIMAGES_MODULE); }

CodeEncoder* CodeImagesModule::encoder() { return load<CodeEncoder>(); }

}  // namespace platform
