#pragma once
// What screens may ask of the application delegate. The delegate lives in
// app/, above the screens; screens reach it through this interface so that
// the dependency keeps pointing down.
namespace platform {
class ViewController;
class Window;
}  // namespace platform

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  // Sets the window's root screen: the root container once the first-launch
  // guide has been seen, the guide otherwise.
  virtual void chooseVC() = 0;
  // The window's root screen (the root container, once the guide is done).
  virtual platform::ViewController* getMainViewController() = 0;
  // The key window.
  virtual platform::Window* window() = 0;

  // The running delegate, or null (tests of single screens run without one).
  static ApplicationDelegate* shared();
  static void setShared(ApplicationDelegate* d);
  // The window that overlays over every screen go on: the delegate's, or
  // without a delegate the current one.
  static platform::Window* overlayWindow();
};
