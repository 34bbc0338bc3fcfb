#pragma once
// Finds and loads the browser-engine module (platform/webengine/) the first
// time a web page needs it. It is looked for next to the program, then in the
// folder the build put it in, which is where tests find it. When it cannot be
// loaded, errorString() says why and where it was looked for, and the log
// says so once; nothing fails harder than that.
#include <QString>
#include <QStringList>

namespace platform {

class WebEngineFactory;

class WebEngineModule {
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

  // The module's file in the first folder that holds one; empty when none does.
  QString locate() const;
  // Loads the module on the first call; null when it cannot be loaded.
  WebEngineFactory* factory();
  QString errorString() const { return error_; }

 private:
  QStringList folders_;
  bool tried_ = false;
  WebEngineFactory* factory_ = nullptr;
  QString error_;
};

}  // namespace platform
