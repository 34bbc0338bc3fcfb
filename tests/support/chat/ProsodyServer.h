#pragma once
// A Prosody chat server of our own configuration on a loopback port, its
// data in a folder of the caller's: accounts by in-band registration, the
// message archive, no server-to-server links and no TLS certificate (so no
// TLS: loopback only). Started in the foreground and stopped with this object,
// so tests can run side by side, each with its own.
#include <QProcess>
#include <QString>

#include <memory>

namespace testsupport {

class ProsodyServer {
 public:
  static constexpr const char* kDomain = "localhost";

  // port 0 takes a free one.
  ProsodyServer(QString dataDir, int port = 0);
  ~ProsodyServer();
  ProsodyServer(const ProsodyServer&) = delete;
  ProsodyServer& operator=(const ProsodyServer&) = delete;

  // Writes the configuration, starts the server and waits until it takes
  // connections; false (with the reason) when it does not.
  bool start(QString* why = nullptr);
  void stop();
  int port() const { return port_; }
  QString configPath() const;
  // The configuration for a data folder and a port.
  static QString configuration(const QString& dataDir, int port);
  // Whether the prosody program is installed.
  static bool installed();

 private:
  QString dataDir_;
  int port_ = 0;
  std::unique_ptr<QProcess> process_;
};

// A free TCP port on 127.0.0.1 at the time of asking.
int freeLoopbackPort();

}  // namespace testsupport
