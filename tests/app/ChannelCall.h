#pragma once
// A later launch's call on the running application's channel, made by hand
// so that the test sees the moment the channel has taken it: the channel
// hangs up on a caller once it has read the whole message, and only then.
#include "support/WaitUntil.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

// Sends message (its text and one line break, then hangs up its side) to the
// channel at path, and runs the event loop until the channel hangs up, at
// most ms. Answers whether the channel took the call.
inline bool callChannelUntilTaken(const QString& path, const QString& message, int ms = 5000) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), name.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool taken = false;
  const QByteArray line = message.toUtf8() + '\n';
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, line.constData(), line.size(), MSG_NOSIGNAL) == line.size() && ::shutdown(fd, SHUT_WR) == 0) {
    taken = waitUntil(
        [fd] {
          pollfd p{fd, POLLIN, 0};
          char c;
          return ::poll(&p, 1, 0) == 1 && ::recv(fd, &c, 1, MSG_DONTWAIT) == 0;
        },
        ms);
  }
  ::close(fd);
  return taken;
}

}  // namespace testsupport
