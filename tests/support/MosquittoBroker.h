#pragma once
// A mosquitto broker of the test's own on a free loopback port, with its
// configuration and data in a temporary folder; stopped when the object goes.
// available() is false (with a reason) when the broker cannot be started.
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <string>

namespace testsupport {

class MosquittoBroker {
 public:
  MosquittoBroker() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("mosquitto"), {"/usr/sbin", "/usr/bin"});
    if (program.isEmpty()) {
      problem_ = "mosquitto is not installed (scripts/install-deps)";
      return;
    }
    for (int attempt = 0; attempt < 3 && !available(); ++attempt) start(program);
  }
  ~MosquittoBroker() {
    process_.kill();
    process_.waitForFinished(3000);
  }

  bool available() const { return port_ > 0; }
  const std::string& problem() const { return problem_; }
  int port() const { return port_; }
  // "127.0.0.1:PORT", as the configuration's push.broker names it.
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  void start(const QString& program) {
    int port = 0;
    {
      QTcpServer probe;
      if (!probe.listen(QHostAddress::LocalHost, 0)) return;
      port = probe.serverPort();
    }
    QFile conf(dir_.filePath(QStringLiteral("mosquitto.conf")));
    conf.open(QIODevice::WriteOnly | QIODevice::Truncate);
    conf.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\npersistence false\n").arg(port).toUtf8());
    conf.close();
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(program, {QStringLiteral("-c"), conf.fileName()});
    if (!process_.waitForStarted(3000)) {
      problem_ = "mosquitto did not start";
      return;
    }
    for (int i = 0; i < 50; ++i) {
      QTcpSocket s;
      s.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
      if (s.waitForConnected(100)) {
        port_ = port;
        return;
      }
      if (process_.state() == QProcess::NotRunning) break;
      QThread::msleep(50);
    }
    problem_ = "mosquitto did not answer: " + process_.readAll().toStdString();
    process_.kill();
    process_.waitForFinished(3000);
  }

  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
  std::string problem_;
};

}  // namespace testsupport
