#pragma once
// The phone's payment and sign-in applications have no desktop build. Where
// the configuration names a page that plays one of them (the development
// service has such pages), a request opens that page in the desktop's browser;
// the page returns through the application's own URL schemes as the real
// application would.
#include "platform/HttpTransport.h"

#include <string>
#include <vector>

namespace outside {

// Opens the page named by the configuration key with the items as its query;
// false, with a log line saying why, when the key is unset or nothing opened it.
// what names the request in that line ("WeChat: payment").
bool openStandInPage(const std::string& configKey, const std::vector<platform::FormField>& items, const char* what);

// A fresh, unguessable state for one request to a page: its return counts
// only when it carries the state back.
std::string freshReturnState();

}  // namespace outside
