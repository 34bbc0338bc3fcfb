#pragma once
// One running application per data root. A second launch with an address
// hands the address to the running one and exits; the running one hears it
// through a local (AF_UNIX) socket, served with QtCore's socket notifier so
// that start-up needs no networking library.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QSocketNotifier;

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // The socket's path is derived from the data root, so test runs never meet
  // the user's own application.
  SingleInstance();
  ~SingleInstance() override;
  // True when another instance took the message.
  bool sendToRunning(const QString& message);
  // Starts listening; onMessage runs on the main thread for every message.
  bool listen(std::function<void(const QString&)> onMessage);
  // The socket's full path.
  QString name() const { return name_; }

  // Longer lines are not messages; a caller that sends this much without a
  // line break is cut off.
  static constexpr int kMaxMessageBytes = 8192;

 private:
  struct Caller {
    QSocketNotifier* notifier = nullptr;
    QByteArray pending;
  };
  bool bindAndListen();
  void accept();
  void read(int fd);
  void drop(int fd);

  QString name_;
  int listenFd_ = -1;
  QSocketNotifier* listener_ = nullptr;
  std::map<int, Caller> callers_;
  std::function<void(const QString&)> onMessage_;
};
