#pragma once
// Finds and loads the barcode module (platform/barcode/, zbar) the first time
// a decoder is made; see PluginModule for where it is looked for and what
// happens when it cannot be loaded.
#include "platform/PluginModule.h"

namespace platform {

class BarcodeScannerFactory;

class BarcodeModule : public PluginModule {
 public:
  // Looks in these folders, in order.
  explicit BarcodeModule(QStringList folders);
  // The program's own: next to the executable, then the build's folder.
  static BarcodeModule& shared();
  // The module's file name on this platform.
  static QString fileName();

  // Loads the module on the first call; null when it cannot be loaded.
  BarcodeScannerFactory* factory();
};

}  // namespace platform
