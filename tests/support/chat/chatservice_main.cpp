// velko-chatservice: the development chat server (Prosody with our
// configuration, on loopback) and the customer-service desk answering as
// "kefu", for walking the chat by hand. Stops both on Ctrl-C or SIGTERM.
//
//   velko-chatservice --config config/velko.dev.json --data DIR
// takes the port from "im.port", the file store's (pictures) from
// "devservice.chatFilePort" and the desk's password from
// "devservice.kefuPassword" (development values).
#include "support/chat/KefuDesk.h"
#include "support/chat/ProsodyServer.h"
#include "platform/Config.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2];
// The handler only writes, as write is allowed in a signal handler; the event loop sees the byte
// through the notifier and does the stopping.
void onSignal(int) { [[maybe_unused]] auto n = ::write(signalPipe[1], "x", 1); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Development chat server and customer-service desk"));
  parser.addHelpOption();
  parser.addOption({QStringLiteral("data"), QStringLiteral("Folder for the server's data."), QStringLiteral("dir")});
  parser.addOption({QStringLiteral("config"), QStringLiteral("The application's configuration."), QStringLiteral("file")});
  parser.process(app);
  if (!parser.isSet(QStringLiteral("data")) || !parser.isSet(QStringLiteral("config"))) {
    std::fprintf(stderr, "velko-chatservice: --config FILE and --data DIR are required\n");
    // Exit code 2 is for usage and configuration errors, 1 for a server or desk that will not
    // start.
    return 2;
  }
  platform::Config config;
  try {
    config = platform::Config::load(parser.value(QStringLiteral("config")).toStdString());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velko-chatservice: %s\n", e.what());
    return 2;
  }
  // The password is required because the desk registers or logs in with it; there is no default.
  const std::string kefuPassword = config.value("devservice.kefuPassword");
  if (kefuPassword.empty()) {
    std::fprintf(stderr, "velko-chatservice: the configuration has no devservice.kefuPassword\n");
    return 2;
  }
  // An empty or non-numeric im.port makes atoi give 0, so the server picks a free port; the same
  // holds for the file port.
  testsupport::ProsodyServer server(parser.value(QStringLiteral("data")), std::atoi(config.value("im.port").c_str()));
  server.setHttpPort(std::atoi(config.value("devservice.chatFilePort").c_str()));
  QString why;
  if (!server.start(&why)) {
    std::fprintf(stderr, "velko-chatservice: %s\n", qPrintable(why));
    return 1;
  }
  // The desk connects to the port the server ended up on, not the configured one, which may have
  // been 0.
  outside::XmppEndpoint endpoint{"127.0.0.1", server.port(), testsupport::ProsodyServer::kDomain};
  testsupport::KefuDesk desk(endpoint, kefuPassword);
  if (auto refused = desk.start()) {
    std::fprintf(stderr, "velko-chatservice: kefu cannot log in: %s\n", refused->description.c_str());
    return 1;
  }
  std::printf("velko-chatservice: chat server on 127.0.0.1:%d (domain %s, files on port %d), kefu answering\n",
              server.port(), testsupport::ProsodyServer::kDomain, server.httpPort());
  std::fflush(stdout);

  // Handlers are installed only once both server and desk are running; before that, SIGINT and
  // SIGTERM keep their default action.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return 1;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  QSocketNotifier stopper(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&stopper, &QSocketNotifier::activated, &app, [&] {
    // The desk closes its session before the server goes, then the event loop ends and main
    // returns.
    desk.stop();
    server.stop();
    app.quit();
  });
  return app.exec();
}
