#include "app/SingleInstance.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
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

// A connected socket to the channel at path, or -1 when nobody answers there.
int call(const QString& path) {
  sockaddr_un address;
  if (!fillAddress(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ||
      ((errno == EAGAIN || errno == EINPROGRESS) && waitFor(fd, POLLOUT, 500)))
    return fd;
  ::close(fd);
  return -1;
}

// Launches asking "is one running?" and then taking the channel are served
// one at a time, so two at once never both take it. The lock lives in the
// data root, which only its owner can reach, and goes with the process.
class LaunchLock {
 public:
  LaunchLock() {
    const QString root = platform::dataRoot();
    QDir().mkpath(root);
    fd_ = ::open(QFile::encodeName(root + "/.instance.lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                 S_IRUSR | S_IWUSR);
    if (fd_ < 0) return;
    // A launch holds it only for a call and a bind: a few seconds at most.
    const QDeadlineTimer deadline(5000);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (deadline.hasExpired()) {
        qCWarning(lcApp) << "another launch holds the start-up lock; going on without it";
        break;
      }
      QThread::msleep(20);
    }
  }
  ~LaunchLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  LaunchLock(const LaunchLock&) = delete;
  LaunchLock& operator=(const LaunchLock&) = delete;

 private:
  int fd_ = -1;
};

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

bool SingleInstance::isOneLine(const QString& message) {
  return !message.contains(QLatin1Char('\n')) && !message.contains(QLatin1Char('\r'));
}

bool SingleInstance::answering() const {
  const int fd = call(name_);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool SingleInstance::sendToRunning(const QString& message) {
  if (!isOneLine(message)) {
    qCWarning(lcApp) << "an address holding a line break is not handed on";
    return false;
  }
  const int fd = call(name_);
  if (fd < 0) return false;
  const QByteArray line = message.toUtf8() + '\n';
  qsizetype done = 0;
  while (done < line.size()) {
    const ssize_t n = ::send(fd, line.constData() + done, line.size() - done, MSG_NOSIGNAL);
    if (n > 0) done += n;
    else if (n < 0 && errno == EINTR) continue;
    else if (n < 0 && errno == EAGAIN && waitFor(fd, POLLOUT, 1000)) continue;
    else break;
  }
  // Hanging up ends the message. Connected is what counts, as before: the
  // running one took the call.
  ::close(fd);
  return true;
}

SingleInstance::Claim SingleInstance::handOnOrClaim(const QString& message) {
  if (!isOneLine(message)) return Claim::Refused;
  const LaunchLock lock;
  if (sendToRunning(message)) return Claim::HandedOn;
  if (bindAndListen()) return Claim::Claimed;
  // Another launch may have taken it meanwhile, had the lock failed.
  return sendToRunning(message) ? Claim::HandedOn : Claim::Failed;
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
  // rename replaces a socket left by a run that ended without removing it
  // (nobody answers there); one that answers belongs to a running instance,
  // and taking it would leave that one deaf.
  if (ok && answering()) {
    qCWarning(lcApp) << "another instance answers on the channel; it is left to that one";
    ok = false;
  }
  if (ok) ok = ::rename(staged.constData(), address.sun_path) == 0;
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
  if (!listener_) {
    listener_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
    connect(listener_, &QSocketNotifier::activated, this, [this] { accept(); });
  }
  // Callers that came while the application was starting wait in the backlog.
  accept();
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
  QByteArray& received = it->second.received;
  char chunk[4096];
  ssize_t n;
  for (;;) {
    n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      received.append(chunk, n);
      // No message is this long: drop the caller instead of buffering on.
      if (received.size() > kMaxMessageBytes) {
        qCWarning(lcApp) << "a caller on the channel sent more than a message holds; cut off";
        drop(fd);
        return;
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // the rest is still coming
    break;
  }
  const QByteArray whole = std::move(received);
  drop(fd);
  // Only a call ended by its caller, its text ending in its one line break,
  // carries a message.
  if (n != 0 || !whole.endsWith('\n')) {
    if (!whole.isEmpty()) qCWarning(lcApp) << "a call on the channel ended before its message did; ignored";
    return;
  }
  const QByteArray text = whole.chopped(1);
  if (text.contains('\n') || text.contains('\r')) {
    qCWarning(lcApp) << "a message on the channel holding a line break is not an address; refused";
    return;
  }
  inbox_.push_back(QString::fromUtf8(text).trimmed());
  // Handed on once this read has returned: the handler may wait in a nested
  // event loop, during which this caller's state must not be in use.
  QMetaObject::invokeMethod(this, &SingleInstance::deliver, Qt::QueuedConnection);
}

void SingleInstance::deliver() {
  // A message that arrives while the handler waits for an earlier one is
  // taken by the delivery already running, after that handler has returned.
  if (delivering_) return;
  delivering_ = true;
  while (!inbox_.empty()) {
    const QString message = std::move(inbox_.front());
    inbox_.pop_front();
    if (onMessage_) onMessage_(message);
  }
  delivering_ = false;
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
