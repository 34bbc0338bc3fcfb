#include "app/SingleInstance.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <QDeadlineTimer>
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

// A socket's address. sun_path holds some 107 bytes, less than a data root's
// path may take: a socket deeper than that is reached through an open handle
// on its folder (/proc/self/fd/N/name), so it stays where it belongs.
class SocketAddress {
 public:
  explicit SocketAddress(const QString& path) {
    address_.sun_family = AF_UNIX;
    QByteArray bytes = QFile::encodeName(path);
    if (bytes.size() >= kRoom) {
      const qsizetype slash = bytes.lastIndexOf('/');
      if (slash <= 0) return;
      folder_ = ::open(bytes.left(slash).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (folder_ < 0) return;
      bytes = "/proc/self/fd/" + QByteArray::number(folder_) + bytes.sliced(slash);
      if (bytes.size() >= kRoom) return;
    }
    std::memcpy(address_.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    valid_ = true;
  }
  ~SocketAddress() {
    if (folder_ >= 0) ::close(folder_);
  }
  SocketAddress(const SocketAddress&) = delete;
  SocketAddress& operator=(const SocketAddress&) = delete;

  bool valid() const { return valid_; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  static constexpr socklen_t size() { return sizeof(sockaddr_un); }

 private:
  static constexpr qsizetype kRoom = sizeof(sockaddr_un::sun_path);
  sockaddr_un address_{};
  int folder_ = -1;
  bool valid_ = false;
};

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
  const SocketAddress address(path);
  if (!address.valid()) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (::connect(fd, address.get(), address.size()) == 0 ||
      ((errno == EAGAIN || errno == EINPROGRESS) && waitFor(fd, POLLOUT, 500)))
    return fd;
  ::close(fd);
  return -1;
}

}  // namespace

SingleInstance::SingleInstance() {
  const QString root = platform::dataRoot();
  lockPath_ = root + "/.instance.lock";
  name_ = root + "/.instance.sock";
}

SingleInstance::~SingleInstance() {
  while (!callers_.empty()) drop(callers_.begin()->first);
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    QFile::remove(name_);
  }
  // Let go of the data root last: the next holder's socket is its own.
  if (lockFd_ >= 0) ::close(lockFd_);
}

// The lock is a flock on a file in the data root, which only its owner can
// reach. The kernel lets go of it when the process ends, however it ends, so
// the file a crashed run leaves behind blocks nobody. Each holder opens the
// file itself: two instances in one process exclude each other too.
SingleInstance::Hold SingleInstance::holdDataRoot() {
  if (lockFd_ >= 0) return Hold::Taken;
  const int fd = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                        S_IRUSR | S_IWUSR);
  if (fd < 0) {
    qCWarning(lcApp) << "the data root's instance lock cannot be opened; the channel alone keeps launches apart";
    return Hold::Unavailable;
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? Hold::Elsewhere : Hold::Unavailable;
  }
  lockFd_ = fd;
  return Hold::Taken;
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
  // The holder is the running application, or a launch a moment from
  // listening, or one about to end and let go: it is called, and the lock
  // tried again, until one of them gives way.
  const QDeadlineTimer deadline(kHolderWaitMs);
  for (;;) {
    switch (holdDataRoot()) {
      case Hold::Taken: return bindAndListen() ? Claim::Claimed : Claim::Failed;
      case Hold::Unavailable:
        if (sendToRunning(message)) return Claim::HandedOn;
        if (bindAndListen()) return Claim::Claimed;
        return sendToRunning(message) ? Claim::HandedOn : Claim::Failed;
      case Hold::Elsewhere: break;
    }
    if (sendToRunning(message)) return Claim::HandedOn;
    if (deadline.hasExpired()) {
      qCWarning(lcApp) << "another process holds the data root and takes no call";
      return Claim::Unanswered;
    }
    QThread::msleep(20);
  }
}

bool SingleInstance::bindAndListen() {
  // Only this user may hand addresses to the application: the socket is made
  // in a private folder, opened to the owner only, then moved into place, so
  // there is no moment at which another user could reach it.
  QByteArray folder = QFile::encodeName(name_ + "-XXXXXX");
  if (!::mkdtemp(folder.data())) return false;
  const QByteArray staged = folder + "/s";
  int fd = -1;
  bool ok;
  {
    const SocketAddress stagedAddress(QFile::decodeName(staged));
    ok = stagedAddress.valid();
    fd = ok ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0) : -1;
    ok = fd >= 0 && ::bind(fd, stagedAddress.get(), stagedAddress.size()) == 0 &&
         ::chmod(staged.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd, 16) == 0;
  }
  // rename replaces a socket left by a run that ended without removing it
  // (nobody answers there); one that answers belongs to a running instance,
  // and taking it would leave that one deaf.
  if (ok && answering()) {
    qCWarning(lcApp) << "another instance answers on the channel; it is left to that one";
    ok = false;
  }
  if (ok) ok = ::rename(staged.constData(), QFile::encodeName(name_).constData()) == 0;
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
  if (listenFd_ < 0 && (holdDataRoot() == Hold::Elsewhere || !bindAndListen())) return false;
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
