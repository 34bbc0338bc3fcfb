#pragma once
// One running application per data root. A second launch hands its address,
// or only the wish to come to the front, to the running one and exits; the
// running one hears it through a local (AF_UNIX) socket, served with QtCore's
// socket notifier so that start-up needs no networking library.
//
// The running one holds a lock on a file in the data root for as long as it
// runs, and its socket lives in the data root too: two launches meet there
// whatever else of their environment (TMPDIR) differs, and a launch that
// finds the lock held never runs beside its holder.
//
// On the wire a call carries one message: its text, one line break, then the
// caller hangs up. A call with any other line break, or cut short, carries
// nothing, so a line break inside an address can never make a second one.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <map>

class QSocketNotifier;

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // The lock and the socket are in the data root, so test runs never meet
  // the user's own application.
  SingleInstance();
  ~SingleInstance() override;

  // The message of a launch without an address: come to the front.
  static inline const QString kComeToTheFront;
  // A message is one line: no carriage return, no line feed.
  static bool isOneLine(const QString& message);

  // True when another instance took the message. A message of more than one
  // line is refused (false) without calling.
  bool sendToRunning(const QString& message);

  enum class Claim {
    HandedOn,    // another instance answered and took the message
    Claimed,     // none runs: this process now holds the data root and its channel
    Refused,     // the message is not one line; nothing was sent
    Failed,      // this process holds the data root, but the channel could not be made
    Unanswered,  // another process holds the data root and took no call: do not run
  };
  // What a launch does first: takes the data root and its channel, or, with
  // another process holding them, hands message to it (a launch a moment
  // from listening is called again for a few seconds). A lock or a socket
  // left by a run that ended without removing it is taken over; a live one
  // never. Launches racing each other are served one at a time.
  Claim handOnOrClaim(const QString& message);

  // Starts listening (taking the data root and the channel first if need be;
  // false when a live instance holds them). onMessage runs on the main thread
  // for every message, after the call that carried it has ended, never while
  // it is still running for an earlier message (it may wait in a nested
  // event loop).
  bool listen(std::function<void(const QString&)> onMessage);
  // The socket's full path.
  QString name() const { return name_; }

  // Longer lines are not messages; a caller that sends this much is cut off.
  static constexpr int kMaxMessageBytes = 8192;
  // How long a launch calls a holder of the data root that does not answer.
  static constexpr int kHolderWaitMs = 3000;

 private:
  enum class Hold { Taken, Elsewhere, Unavailable };
  Hold holdDataRoot();
  struct Caller {
    QSocketNotifier* notifier = nullptr;
    QByteArray received;
  };
  bool answering() const;
  bool bindAndListen();
  void accept();
  void read(int fd);
  void drop(int fd);
  void deliver();

  QString lockPath_;
  QString name_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  QSocketNotifier* listener_ = nullptr;
  std::map<int, Caller> callers_;
  std::function<void(const QString&)> onMessage_;
  std::deque<QString> inbox_;
  bool delivering_ = false;
};
