#include "shell/ApplicationDelegate.h"

namespace {
ApplicationDelegate* g_delegate = nullptr;
}

ApplicationDelegate* ApplicationDelegate::shared() { return g_delegate; }
void ApplicationDelegate::setShared(ApplicationDelegate* d) { g_delegate = d; }
