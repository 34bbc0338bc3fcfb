#pragma once
// Finds and loads the camera module (platform/camera/) the first time the
// barcode reader opens the camera; see PluginModule for where it is looked
// for and what happens when it cannot be loaded.
#include "platform/PluginModule.h"

namespace platform {

class CameraFactory;

class CameraModule : public PluginModule {
 public:
  // Looks in these folders, in order.
  explicit CameraModule(QStringList folders);
  // The program's own: next to the executable, then the build's folder.
  static CameraModule& shared();
  // The module's file name on this platform.
  static QString fileName();

  // Loads the module on the first call; null when it cannot be loaded.
  CameraFactory* factory();
};

}  // namespace platform
