#pragma once
// Finds and loads the browser-engine module (platform/webengine/) the first
// time a web page needs it; see PluginModule for where it is looked for and
// what happens when it cannot be loaded.
#include "platform/PluginModule.h"

namespace platform {

class WebEngineFactory;

class WebEngineModule : public PluginModule {
 public:
  // Looks in these folders, in order.
  explicit WebEngineModule(QStringList folders);
  // The program's own: next to the executable, then the build's folder.
  static WebEngineModule& shared();
  // The module's file name on this platform.
  static QString fileName();
  // Call before the application object exists: the engine draws through an
  // OpenGL context shared with the windows', which Qt makes only when asked
  // before it starts (with a display that has OpenGL, at start, as it did
  // when the engine was linked in; offscreen it finds no OpenGL and costs
  // nothing).
  static void prepareApplication();

  // Loads the module on the first call; null when it cannot be loaded.
  WebEngineFactory* factory();
};

}  // namespace platform
