// velko-devservice: runs the local development service with fixtures of
// sample replies until SIGINT or SIGTERM.
//   velko-devservice --config config/velko.dev.json --fixture tests/support/fixtures/dev-replies.json
//                    [--fixture FILE]... [--www DIR] [--db FILE] [--port N] [--port-file PATH]
// The port defaults to the one of the configuration's service base address.
// Each fixture adds its codes (a later one wins for a code both have). What a
// fixture does not script, the sign-in, address book, shipment and payment
// roads answer from the service's world: members, addresses, orders, wallets
// and payments kept in the SQLite file FILE (default: velko-devservice.sqlite3
// under $VELKO_HOME, else the user's data folder), which starts as the sample
// world; delete it to start again. Uploaded avatars are kept in the folder
// velko-devservice-uploads beside it. The fixture regions.json answers the
// region pickers (1014). DIR holds the pictures ("static/") and web pages ("Frontweb/").
// The pages that stand in for the payment apps are under "/devpay/" (PayPages.h).
#include "platform/Paths.h"
#include "support/devservice/DevService.h"
#include "support/devservice/ServedWorld.h"
#include "support/devservice/store/Store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
  std::string config;
  std::vector<std::string> fixtures;
  std::string www;
  std::string db;
  std::optional<int> port;
  std::string portFile;
};

const char* kUsage =
    "usage: velko-devservice --config FILE [--fixture FILE]... [--www DIR] [--db FILE] [--port N] [--port-file PATH]\n";

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string v = argv[++i];
    if (a == "--config") o.config = v;
    else if (a == "--fixture") o.fixtures.push_back(v);
    else if (a == "--port-file") o.portFile = v;
    else if (a == "--www") o.www = v;
    else if (a == "--db") o.db = v;
    else if (a == "--port") {
      try {
        std::size_t used = 0;
        o.port = std::stoi(v, &used);
        if (used != v.size() || *o.port < 0 || *o.port > 65535) return std::nullopt;
      } catch (const std::exception&) {
        return std::nullopt;
      }
    } else return std::nullopt;
  }
  if (o.config.empty()) return std::nullopt;
  return o;
}

Json readJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str()).value_or(Json());
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  // Signals are taken by sigwait below; the server's threads inherit the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Before anything asks for a module (the cryptography of every envelope):
  // modules are looked for next to the program, which only the application
  // object can tell. (After the mask, as any thread it starts must inherit it.)
  QCoreApplication app(argc, argv);

  try {
    const platform::Config config = platform::Config::load(options->config);
    const std::string db =
        options->db.empty() ? (platform::dataRoot() + "/velko-devservice.sqlite3").toStdString() : options->db;
    QDir().mkpath(QFileInfo(QString::fromStdString(db)).absolutePath());
    devservice::Store store(db);
    std::cout << "world kept in " << db << " (delete it to start again from the sample world)" << std::endl;
    devservice::DevService service(config);
    devservice::ServedWorld world(store, config);
    for (const std::string& fixture : options->fixtures) {
      const Json content = readJson(fixture);
      world.regions().learn(content);
      if (json::find(content, "regions")) continue;  // the region pickers' data, not scripted replies
      service.loadFixtureFile(fixture);
      world.road().learnProviders(content);
    }
    world.serve(service);
    if (!options->www.empty()) service.serveFiles(options->www);
    // Uploaded avatars are kept beside the world, which names them.
    service.keepUploadsIn((QFileInfo(QString::fromStdString(db)).absolutePath() + "/velko-devservice-uploads").toStdString());
    service.setLogging(true);
    service.start(options->port.value_or(QUrl(QString::fromStdString(config.serviceBase())).port(80)));
    if (!options->portFile.empty()) {
      std::ofstream out(options->portFile);
      out << service.port() << std::endl;
      if (!out) throw std::runtime_error(options->portFile + ": cannot be written");
    }
    std::cout << "listening on " << service.baseUrl() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    std::cout << "stopping" << std::endl;
    service.stop();
  } catch (const devservice::sql::Error& e) {
    std::cerr << "velko-devservice: " << e.what() << "\n"
              << "velko-devservice: the world is kept in that file; delete it to start again from the sample world\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "velko-devservice: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
