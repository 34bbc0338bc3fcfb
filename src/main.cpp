// Velko: opens the phone-sized window against the configured service.
//   velko [--config FILE] [--notification JSON] [ADDRESS]
//   velko [--config FILE] --url-schemes    prints the return schemes to register with the desktop
// While the application already runs on the same data root, a launch hands
// it the ADDRESS, or without one brings its window to the front, and ends.
#include "app/AppDelegate.h"
#include "app/ReturnSchemes.h"
#include "app/SingleInstance.h"
#include "platform/AfterFirstFrame.h"
#include "platform/AppStyle.h"
#include "platform/Config.h"
#include "platform/FirstFrameProbe.h"
#include "platform/FontWarmUp.h"
#include "platform/Images.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/WebEngineModule.h"
#include "platform/Window.h"
#include "platform/WindowAlertPresenter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScopeGuard>

#include <cstdio>

namespace {

struct Arguments {
  QString address;
  Json notification;
};

Arguments parse(const QStringList& args) {
  Arguments out;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == "--config" || a == "--notification") {
      if (i + 1 < args.size() && a == "--notification") {
        if (auto j = json::parse(args[i + 1].toStdString()); j && j->is_object()) out.notification = *j;
        else std::fprintf(stderr, "velko: --notification needs a JSON object; ignored\n");
      }
      ++i;
    } else if (!a.startsWith("--")) {
      out.address = a;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  platform::WebEngineModule::prepareApplication();
  platform::FontWarmUp fonts;
  QApplication app(argc, argv);
  fonts.applicationReady();
  const auto fontsDone = qScopeGuard([&fonts] { fonts.finish(); });
  QCoreApplication::setApplicationName("Velko");
  QCoreApplication::setApplicationVersion(VELKO_VERSION);
  const Arguments args = parse(app.arguments());

  const auto path = platform::Config::locate(app.arguments());
  if (!path) {
    std::fprintf(stderr,
                 "velko: no configuration. Give one with --config FILE or VELKO_CONFIG, or put velko.json in "
                 "~/.config/velko/ (config/velko.dev.json serves the bundled development service).\n");
    return 2;
  }
  try {
    platform::Config::setCurrent(platform::Config::load(*path));
  } catch (const platform::ConfigError& e) {
    std::fprintf(stderr, "velko: broken configuration: %s\n", e.what());
    return 2;
  }
  if (app.arguments().contains("--url-schemes")) {
    for (const auto& scheme : ReturnSchemes::fromConfig(platform::Config::current()).all()) std::printf("%s\n", scheme.c_str());
    return 0;
  }

  // One application per data root: a later launch hands its address (or,
  // without one, the wish to come to the front) to the running one and ends.
  SingleInstance instance;
  switch (instance.handOnOrClaim(args.address)) {
    case SingleInstance::Claim::HandedOn: return 0;
    case SingleInstance::Claim::Refused:
      std::fprintf(stderr, "velko: an address is one line; this one holds a line break and is refused\n");
      return 2;
    case SingleInstance::Claim::Unanswered:
      std::fprintf(stderr, "velko: another velko runs on the data folder %s and does not answer; not started\n",
                   qPrintable(platform::dataRoot()));
      return 1;
    case SingleInstance::Claim::Failed:
      std::fprintf(stderr, "velko: the channel for later launches could not be made; they cannot reach this one\n");
      break;
    case SingleInstance::Claim::Claimed: break;
  }

  // The pictures of the last start's first frame are unpacked on a thread
  // while this one builds the first screen; after the first frame the list is
  // brought up to date for the next start.
  const QString firstPictures = platform::dataRoot() + QStringLiteral("/cache/first-frame-pictures");
  platform::images::prefetchRemembered(firstPictures);
  platform::afterFirstFrame(&app, [firstPictures] {
    platform::images::rememberLoaded(firstPictures);
    platform::images::dropUnusedPrefetched();
  });
  platform::installAppStyle(app);
  platform::WindowAlertPresenter alerts;
  platform::AlertPresenter::setInstance(&alerts);

  AppDelegate delegate;
  instance.listen([&delegate](const QString& message) { delegate.openFromLaterLaunch(message); });
  QObject::connect(&app, &QGuiApplication::applicationStateChanged, &delegate, [&delegate](Qt::ApplicationState s) {
    static bool wasBackground = false;
    if (s == Qt::ApplicationHidden || s == Qt::ApplicationSuspended) {
      wasBackground = true;
      delegate.applicationDidEnterBackground();
    } else if (s == Qt::ApplicationActive) {
      if (wasBackground) {
        wasBackground = false;
        delegate.applicationWillEnterForeground();
      }
      delegate.applicationDidBecomeActive();
    }
  });

  Json launchOptions;
  if (!args.notification.is_null()) launchOptions["remoteNotification"] = args.notification;
  if (!args.address.isEmpty()) launchOptions["url"] = args.address.toStdString();
  delegate.didFinishLaunchingWithOptions(launchOptions);
  platform::FirstFrameProbe firstFrame;
  if (platform::FirstFrameProbe::requested() && delegate.window()) app.installEventFilter(&firstFrame);
  const int rc = app.exec();
  platform::AlertPresenter::setInstance(nullptr);
  return rc;
}
