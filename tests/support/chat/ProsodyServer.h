#pragma once
// A Prosody chat server of our own configuration on a loopback port, its
// data in a folder of the caller's: accounts by in-band registration, the
// message archive, the HTTP file store for pictures (on a second loopback
// port, announced among the server's items), no server-to-server links and no TLS certificate (so no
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
  // The file store's port (0 takes a free one) and the largest file it takes; set before start().
  void setHttpPort(int port) { httpPort_ = port; }
  int httpPort() const { return httpPort_; }
  void setUploadLimit(qint64 bytes) { uploadLimitBytes_ = bytes; }
  QString configPath() const;
  // The configuration for a data folder, the chat port and the file store's.
  static QString configuration(const QString& dataDir, int port, int httpPort, qint64 uploadLimitBytes);
  // Whether the prosody program is installed.
  static bool installed();

 private:
  QString dataDir_;
  int port_ = 0;
  int httpPort_ = 0;
  qint64 uploadLimitBytes_ = 10 * 1024 * 1024;
  std::unique_ptr<QProcess> process_;
};

// A free TCP port on 127.0.0.1 at the time of asking.
int freeLoopbackPort();

}  // namespace testsupport
