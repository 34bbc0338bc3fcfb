#include "app/SingleInstance.h"

#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QLocalSocket>

SingleInstance::SingleInstance() {
  const QByteArray root = platform::dataRoot().toUtf8();
  name_ = "velko-" + QString::fromLatin1(QCryptographicHash::hash(root, QCryptographicHash::Sha1).toHex().left(16));
}

bool SingleInstance::sendToRunning(const QString& message) {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(500)) return false;
  socket.write(message.toUtf8() + '\n');
  socket.waitForBytesWritten(1000);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::listen(std::function<void(const QString&)> onMessage) {
  onMessage_ = std::move(onMessage);
  // Only this user may hand addresses to the application.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(name_)) {
    QLocalServer::removeServer(name_);  // a stale socket from a crashed run
    if (!server_.listen(name_)) return false;
  }
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_.nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      connect(s, &QLocalSocket::readyRead, s, [this, s] {
        while (s->canReadLine()) {
          const QString line = QString::fromUtf8(s->readLine()).trimmed();
          if (!line.isEmpty() && line.size() < kMaxMessageBytes && onMessage_) onMessage_(line);
        }
        // What is left is an unfinished line: one longer than any message
        // would be is never one, so drop the caller instead of buffering on.
        if (s->bytesAvailable() >= kMaxMessageBytes) s->abort();
      });
    }
  });
  return true;
}
