#pragma once
// One running application per data root. A second launch with an address
// hands the address to the running one and exits; the running one hears it
// through a local socket.
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // The socket name is derived from the data root, so test runs never meet
  // the user's own application.
  SingleInstance();
  // True when another instance took the message.
  bool sendToRunning(const QString& message);
  // Starts listening; onMessage runs on the main thread for every message.
  bool listen(std::function<void(const QString&)> onMessage);
  QString name() const { return name_; }

  // Longer lines are not messages; a caller that sends this much without a
  // line break is cut off.
  static constexpr int kMaxMessageBytes = 8192;

 private:
  QString name_;
  QLocalServer server_;
  std::function<void(const QString&)> onMessage_;
};
