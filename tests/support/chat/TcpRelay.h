#pragma once
// A loopback TCP relay in front of a server, for tests of sessions the
// network or the server ends without a word: it carries every connection made
// to it both ways, on a thread of its own (so a client that waits blocking on
// its server is still carried), until told to drop what the server sends or
// to cut the connections it carries.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

class TcpRelay {
 public:
  explicit TcpRelay(int serverPort);
  ~TcpRelay();
  TcpRelay(const TcpRelay&) = delete;
  TcpRelay& operator=(const TcpRelay&) = delete;

  // The loopback port clients connect to; 0 when the relay could not listen.
  int port() const { return port_; }
  // What the server sends on the connections carried now goes nowhere. Both
  // return once done.
  void dropFromServer();
  // Ends every connection carried: each client reads the end of its stream
  // and nothing more. Connections made afterwards are carried as before.
  void cut();

 private:
  struct Pair {
    int client;
    int server;
    bool dropping = false;
  };
  void run();
  void wake();
  void ask(bool& flag);

  int serverPort_;
  int listener_ = -1;
  int port_ = 0;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<Pair> pairs_;
  bool dropAsked_ = false;
  bool cutAsked_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testsupport
