/*
 * Starts and stops a private Prosody process for tests and the development service. configuration
 * renders the Lua config from a data folder, two ports and a file limit. start picks free ports
 * for any left at 0, writes that file, launches prosody and polls the chat port until it accepts a
 * connection. stop, also run by the destructor, ends the process and can be called twice.
 */
#include "support/chat/ProsodyServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

int freeLoopbackPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  // The probe closes when it goes out of scope, releasing the port for the server to bind; 0 means
  // no port could be had.
  return probe.serverPort();
}

ProsodyServer::ProsodyServer(QString dataDir, int port) : dataDir_(std::move(dataDir)), port_(port) {}

ProsodyServer::~ProsodyServer() { stop(); }

bool ProsodyServer::installed() { return !QStandardPaths::findExecutable(QStringLiteral("prosody")).isEmpty(); }

QString ProsodyServer::configPath() const { return QDir(dataDir_).filePath(QStringLiteral("prosody.cfg.lua")); }

// The fifth value, the daily quota, is a hundred times the file limit: the default 10485760 bytes
// gives 1048576000.
QString ProsodyServer::configuration(const QString& dataDir, int port, int httpPort, qint64 uploadLimitBytes) {
  const QString data = QDir(dataDir).absolutePath();
  return QStringLiteral(R"lua(-- Velko's development chat server: loopback only, accounts by in-band
-- registration, no certificates (so no TLS), no links to other servers; the
-- file store for pictures on its own loopback HTTP port.
-- Prosody refuses to start as root unless told; CI runs as root.
run_as_root = true
data_path = "%1"
pidfile = "%1/prosody.pid"
certificates = "%1/certs"
log = { { levels = { min = "warn" }, to = "file", filename = "%1/prosody.log" } }
interfaces = { "127.0.0.1" }
c2s_ports = { %2 }
c2s_interfaces = { "127.0.0.1" }
s2s_ports = { }
http_ports = { %3 }
http_interfaces = { "127.0.0.1" }
https_ports = { }
authentication = "internal_hashed"
storage = "internal"
c2s_require_encryption = false
s2s_require_encryption = false
allow_registration = true
min_seconds_between_registrations = 0
registration_throttle_max = 10000
registration_throttle_period = 1
archive_expires_after = "never"
default_archive_policy = true
modules_enabled = { "roster", "saslauth", "disco", "ping", "register", "mam", "posix" }
modules_disabled = { "s2s" }
VirtualHost "localhost"
disco_items = { { "upload.localhost" } }
Component "upload.localhost" "http_file_share"
http_host = "127.0.0.1"
http_external_url = "http://127.0.0.1:%3/"
http_file_share_size_limit = %4
http_file_share_daily_quota = %5
)lua")
      .arg(data)
      .arg(port)
      .arg(httpPort)
      .arg(uploadLimitBytes)
      .arg(uploadLimitBytes * 100);
}

bool ProsodyServer::start(QString* why) {
  auto fail = [why](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  if (!installed()) return fail(QStringLiteral("prosody is not installed"));
  QDir().mkpath(dataDir_ + QStringLiteral("/certs"));
  // Ports are chosen only once: a start after stop reuses the ports picked the first time.
  if (port_ == 0) port_ = freeLoopbackPort();
  if (httpPort_ == 0) httpPort_ = freeLoopbackPort();
  QFile config(configPath());
  if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(QStringLiteral("cannot write ") + configPath());
  config.write(configuration(dataDir_, port_, httpPort_, uploadLimitBytes_).toUtf8());
  config.close();
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_->setStandardOutputFile(QProcess::nullDevice());
  // The server goes with the program that started it, even when that one dies.
  process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // -F keeps prosody in the foreground, so the QProcess is the server itself and terminate reaches
  // it.
  process_->start(QStringLiteral("prosody"), {QStringLiteral("--config"), configPath(), QStringLiteral("-F")});
  if (!process_->waitForStarted(5000)) return fail(QStringLiteral("prosody did not start: ") + process_->errorString());
  QElapsedTimer clock;
  clock.start();
  // For up to 10 seconds, each round checks the process first. A process that has exited is
  // reported at once, pointing to its log. Otherwise a connection is tried for 200 ms, followed by
  // a 50 ms pause.
  while (clock.elapsed() < 10000) {
    if (process_->state() != QProcess::Running) return fail(QStringLiteral("prosody stopped; see ") + dataDir_ + "/prosody.log");
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port_));
    if (probe.waitForConnected(200)) return true;
    QThread::msleep(50);
  }
  return fail(QStringLiteral("prosody took no connection within 10 seconds"));
}

void ProsodyServer::stop() {
  if (!process_) return;
  process_->terminate();
  // SIGTERM comes first, with 5 seconds to exit; then SIGKILL follows, and the object is dropped
  // whether or not the process has finished.
  if (!process_->waitForFinished(5000)) {
    process_->kill();
    process_->waitForFinished(2000);
  }
  process_.reset();
}

}  // namespace testsupport
