/*
 * Relays loopback TCP connections to a server on one poll thread. The constructor opens a wake
 * pipe and a listener on a kernel-chosen port, then starts run. run accepts clients, pairs each
 * with a fresh connection to the server and copies bytes both ways. dropFromServer and cut set a
 * flag under the mutex, wake the thread through the pipe and wait on done_ until run has acted on
 * the flag and cleared it.
 */
#include "TcpRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Moves what one side has to the other; false once either side has ended.
bool carry(int from, int to, bool dropping) {
  char buffer[16384];
  const ssize_t n = ::read(from, buffer, sizeof buffer);
  if (n <= 0) return false;
  // Dropped bytes are still read, so poll does not report the same bytes again.
  if (dropping) return true;
  for (ssize_t sent = 0; sent < n;) {
    const ssize_t w = ::write(to, buffer + sent, static_cast<size_t>(n - sent));
    if (w <= 0) return false;
    sent += w;
  }
  return true;
}

}  // namespace

TcpRelay::TcpRelay(int serverPort) : serverPort_(serverPort) {
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC) != 0) return;
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return;
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { run(); });
}

TcpRelay::~TcpRelay() {
  stop_ = true;
  wake();
  // Pairs are closed only after the join, since only the relay thread touches them while it runs.
  if (thread_.joinable()) thread_.join();
  for (const Pair& p : pairs_) {
    ::close(p.client);
    ::close(p.server);
  }
  for (int fd : {listener_, wakeRead_, wakeWrite_})
    if (fd >= 0) ::close(fd);
}

void TcpRelay::wake() {
  if (wakeWrite_ >= 0) {
    [[maybe_unused]] const ssize_t ignored = ::write(wakeWrite_, "x", 1);
  }
}

void TcpRelay::dropFromServer() { ask(dropAsked_); }

void TcpRelay::cut() { ask(cutAsked_); }

// Returns once the relay thread has done it, so that it touches only the
// connections carried when it was asked.
void TcpRelay::ask(bool& flag) {
  if (!thread_.joinable()) return;
  std::unique_lock lock(mutex_);
  flag = true;
  wake();
  done_.wait(lock, [&flag] { return !flag; });
}

void TcpRelay::run() {
  while (!stop_) {
    {
      std::lock_guard lock(mutex_);
      if (dropAsked_)
        for (Pair& p : pairs_) p.dropping = true;
      dropAsked_ = false;
      if (cutAsked_) {
        for (const Pair& p : pairs_) {
          ::close(p.client);
          ::close(p.server);
        }
        pairs_.clear();
      }
      cutAsked_ = false;
    }
    done_.notify_all();
    // Slot 0 is the wake pipe and slot 1 the listener, then each pair's client and server follow.
    // With two pairs, the second pair's client is at 4 and its server at 5.
    std::vector<pollfd> fds{{wakeRead_, POLLIN, 0}, {listener_, POLLIN, 0}};
    for (const Pair& p : pairs_) {
      fds.push_back({p.client, POLLIN, 0});
      fds.push_back({p.server, POLLIN, 0});
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[0].revents) {
      char drained[64];
      [[maybe_unused]] const ssize_t ignored = ::read(wakeRead_, drained, sizeof drained);
      // Other ready descriptors are handled on the next pass, because poll reports them again.
      // That pass first acts on any request at the top of the loop.
      continue;
    }
    // Only this thread touches the pairs; the lock guards what is asked of it.
    std::vector<Pair> kept;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      Pair& p = pairs_[i];
      bool alive = true;
      if (fds[2 + 2 * i].revents) alive = carry(p.client, p.server, false);
      if (alive && fds[3 + 2 * i].revents) alive = carry(p.server, p.client, p.dropping);
      if (alive) {
        kept.push_back(p);
      } else {
        ::close(p.client);
        ::close(p.server);
      }
    }
    if (fds[1].revents & POLLIN) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      // A client whose server connection fails is closed at once, so it sees its stream end.
      const int server = client >= 0 ? connectTo(serverPort_) : -1;
      if (server >= 0) kept.push_back({client, server});
      else if (client >= 0) ::close(client);
    }
    pairs_.swap(kept);
  }
}

}  // namespace testsupport
