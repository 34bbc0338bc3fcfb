#include "app/SingleInstance.h"

#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool fillAddress(const QString& path, sockaddr_un& address) {
  const QByteArray bytes = QFile::encodeName(path);
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (bytes.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, bytes.constData(), bytes.size());
  return true;
}

// Waits for fd to become ready for `events`, at most ms.
bool waitFor(int fd, short events, int ms) {
  pollfd p{fd, events, 0};
  int r;
  do r = ::poll(&p, 1, ms);
  while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & events);
}

}  // namespace

SingleInstance::SingleInstance() {
  const QByteArray root = platform::dataRoot().toUtf8();
  const QString id = QString::fromLatin1(QCryptographicHash::hash(root, QCryptographicHash::Sha1).toHex().left(16));
  name_ = QDir::tempPath() + "/velko-" + id;
}

SingleInstance::~SingleInstance() {
  while (!callers_.empty()) drop(callers_.begin()->first);
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    QFile::remove(name_);
  }
}

bool SingleInstance::sendToRunning(const QString& message) {
  sockaddr_un address;
  if (!fillAddress(name_, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool sent = false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ||
      ((errno == EAGAIN || errno == EINPROGRESS) && waitFor(fd, POLLOUT, 500))) {
    const QByteArray line = message.toUtf8() + '\n';
    qsizetype done = 0;
    while (done < line.size()) {
      const ssize_t n = ::send(fd, line.constData() + done, line.size() - done, MSG_NOSIGNAL);
      if (n > 0) done += n;
      else if (n < 0 && errno == EINTR) continue;
      else if (n < 0 && errno == EAGAIN && waitFor(fd, POLLOUT, 1000)) continue;
      else break;
    }
    // Connected is what counts, as before: the running one took the call.
    sent = true;
  }
  ::close(fd);
  return sent;
}

bool SingleInstance::bindAndListen() {
  sockaddr_un address;
  if (!fillAddress(name_, address)) return false;
  // Only this user may hand addresses to the application: the socket is made
  // in a private folder, opened to the owner only, then moved into place, so
  // there is no moment at which another user could reach it.
  QByteArray folder = QFile::encodeName(name_ + "-XXXXXX");
  if (!::mkdtemp(folder.data())) return false;
  const QByteArray staged = folder + "/s";
  sockaddr_un stagedAddress;
  bool ok = fillAddress(QFile::decodeName(staged), stagedAddress);
  const int fd = ok ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0) : -1;
  ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&stagedAddress), sizeof stagedAddress) == 0 &&
       ::chmod(staged.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd, 16) == 0;
  if (ok) {
    // rename replaces a stale socket left by a crashed run; a live one was
    // asked first (sendToRunning), as a second launch always does.
    ok = ::rename(staged.constData(), address.sun_path) == 0;
  }
  ::unlink(staged.constData());
  ::rmdir(folder.constData());
  if (!ok) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  listenFd_ = fd;
  return true;
}

bool SingleInstance::listen(std::function<void(const QString&)> onMessage) {
  onMessage_ = std::move(onMessage);
  if (listenFd_ < 0 && !bindAndListen()) return false;
  listener_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
  connect(listener_, &QSocketNotifier::activated, this, [this] { accept(); });
  return true;
}

void SingleInstance::accept() {
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    callers_[fd] = Caller{notifier, {}};
    connect(notifier, &QSocketNotifier::activated, this, [this, fd] { read(fd); });
  }
}

void SingleInstance::read(int fd) {
  const auto it = callers_.find(fd);
  if (it == callers_.end()) return;
  QByteArray& pending = it->second.pending;
  char chunk[4096];
  bool closed = false;
  for (;;) {
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      pending.append(chunk, n);
      // Hand over every whole line as it arrives, so that the unfinished rest
      // is all that is kept.
      qsizetype end;
      while ((end = pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(pending.left(end + 1)).trimmed();
        pending.remove(0, end + 1);
        if (!line.isEmpty() && line.size() < kMaxMessageBytes && onMessage_) onMessage_(line);
      }
      // What is left is an unfinished line: one longer than any message
      // would be is never one, so drop the caller instead of buffering on.
      if (pending.size() >= kMaxMessageBytes) {
        closed = true;
        break;
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    break;
  }
  if (closed) drop(fd);
}

void SingleInstance::drop(int fd) {
  const auto it = callers_.find(fd);
  if (it == callers_.end()) return;
  // The notifier may be the one whose signal is running now.
  it->second.notifier->setEnabled(false);
  it->second.notifier->deleteLater();
  callers_.erase(it);
  ::close(fd);
}
