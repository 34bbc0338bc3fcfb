#pragma once
// Finds and loads the module that encodes barcode and QR pictures
// (platform/codeimages/, zint and libqrencode) the first time one is drawn;
// see PluginModule for where it is looked for and what happens when it
// cannot be loaded.
#include "platform/PluginModule.h"

namespace platform {

class CodeEncoder;

class CodeImagesModule : public PluginModule {
 public:
  // Looks in these folders, in order.
  explicit CodeImagesModule(QStringList folders);
  // The program's own: next to the executable, then the build's folder.
  static CodeImagesModule& shared();
  // The module's file name on this platform.
  static QString fileName();

  // Loads the module on the first call; null when it cannot be loaded.
  CodeEncoder* encoder();
};

}  // namespace platform
