/*
 * Keeps the running delegate in one file-local pointer set by setShared. overlayWindow prefers
 * that delegate's window, else the current window.
 */
#include "shell/ApplicationDelegate.h"

#include "platform/Window.h"

namespace {
ApplicationDelegate* g_delegate = nullptr;
}

ApplicationDelegate* ApplicationDelegate::shared() { return g_delegate; }
void ApplicationDelegate::setShared(ApplicationDelegate* d) { g_delegate = d; }

platform::Window* ApplicationDelegate::overlayWindow() {
  if (g_delegate && g_delegate->window()) return g_delegate->window();
  return platform::Window::current();
}
