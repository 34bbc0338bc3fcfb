/*
 * Binds the camera module's build-time file name to a PluginModule and hands out its CameraFactory
 * through the generic loader.
 */
#include "platform/CameraModule.h"

#include "platform/Camera.h"

namespace platform {

CameraModule::CameraModule(QStringList folders)
    : PluginModule(fileName(), QStringLiteral("camera"), QStringLiteral("barcodes can be read from pictures only:"),
                   std::move(folders)) {}

CameraModule& CameraModule::shared() {
  // A function-local static, built once on the first call, with the folders programFolders derives
  // from the build directory.
  static CameraModule module(programFolders(QStringLiteral(VELKO_CAMERA_BUILD_DIR)));
  return module;
}

QString CameraModule::fileName() { return QStringLiteral(VELKO_CAMERA_MODULE); }

CameraFactory* CameraModule::factory() { return load<CameraFactory>(); }

}  // namespace platform
