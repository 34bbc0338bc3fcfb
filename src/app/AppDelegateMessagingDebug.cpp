// The switch that points instant messaging at a developer's own server. The
// application never turns it on; a developer sets "identifier_enable" by hand.
#include "app/AppDelegate.h"

#include "outside/Clients.h"
#include "outside/InstantMessagingClient.h"
#include "platform/Config.h"
#include "platform/UserDefaults.h"

bool AppDelegate::isSpecifyServer() {
  auto& defaults = platform::UserDefaults::standard();
  // Off unless a developer has set identifier_enable; only then is the client initialized here and
  // true returned.
  if (!defaults.boolForKey("identifier_enable")) return false;
  const auto& config = platform::Config::current();
  // A stored setting wins; a missing one is filled from its fallback and saved, so later
  // configuration changes do not replace it.
  auto text = [&](const char* key, const std::string& fallback) {
    auto v = defaults.stringForKey(key);
    if (v) return *v;
    defaults.setString(key, fallback);
    return fallback;
  };
  const std::string appkey = text("identifier_appkey", config.value("im.debugAppKey"));
  const std::string imserver = text("identifier_imserver", config.value("im.debugServer"));
  const std::string import = text("identifier_import", "6717");
  const std::string restserver = text("identifier_restserver", config.value("im.debugRestServer"));
  defaults.synchronize();

  outside::ImOptions options;
  options.appKey = appkey;
  // With enable_dns off the explicit port and servers are used; a non-numeric stored port parses
  // to 0.
  if (!defaults.boolForKey("enable_dns")) {
    options.enableDnsConfig = false;
    options.chatPort = std::atoi(import.c_str());
    options.chatServer = imserver;
    options.restServer = restserver;
  }
  options.apnsCertName = "chatdemoui_dev";
  options.enableConsoleLog = true;
  outside::Clients::im().initialize(options);
  // imApplication takes this answer as its sandbox flag.
  return true;
}
