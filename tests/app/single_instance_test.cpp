// A second launch with an address hands it to the running application; a
// caller that never ends its line is cut off; one call is one address; a
// waiting handler is never entered again; a live channel is never replaced;
// launches on one data root meet whatever their TMPDIR, and a holder of the
// data root that takes no call keeps later launches out.
#include "app/SingleInstance.h"
#include "platform/Paths.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another process that claims the data root as a launch does and then
// stops; a deaf one then removes its socket, so it holds the data root but
// takes no call. Answers its pid once it holds the root, else -1.
pid_t claimInAnotherProcess(bool deaf) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    SingleInstance running;
    if (running.handOnOrClaim(SingleInstance::kComeToTheFront) != SingleInstance::Claim::Claimed) ::_exit(1);
    if (deaf) ::unlink(QFile::encodeName(running.name()).constData());
    const char go = 1;
    if (::write(ready[1], &go, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  pollfd fd{ready[0], POLLIN, 0};
  char go = 0;
  const bool holding = pid > 0 && ::poll(&fd, 1, 10000) == 1 && ::read(ready[0], &go, 1) == 1;
  ::close(ready[0]);
  if (pid > 0 && !holding) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

void crash(pid_t pid) {
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace

TEST(SingleInstance, ASecondLaunchHandsItsAddressToTheRunningOne) {
  SingleInstance running;
  QStringList heard;
  ASSERT_TRUE(running.listen([&](const QString& message) { heard << message; }));
  const QString address =
      "vlk://safepay/?resultStatus=9000&result=partner%3D%222088%22%26success%3D%22true%22%26sign%3D%22ab%252B%22&memo=";
  SingleInstance second;
  EXPECT_TRUE(second.sendToRunning(address));
  ASSERT_TRUE(testsupport::waitUntil([&] { return !heard.isEmpty(); }, 5000));
  EXPECT_EQ(heard, QStringList{address});
}

TEST(SingleInstance, ACallerThatNeverEndsItsLineIsCutOff) {
  SingleInstance running;
  QStringList heard;
  ASSERT_TRUE(running.listen([&](const QString& message) { heard << message; }));

  QLocalSocket endless;
  endless.connectToServer(running.name());
  ASSERT_TRUE(endless.waitForConnected(2000));
  const QByteArray chunk(1024, 'x');
  bool cut = false;
  QObject::connect(&endless, &QLocalSocket::disconnected, [&] { cut = true; });
  // Far more than a message may hold, one piece at a time, never a line break.
  for (int i = 0; i < 256 && !cut; ++i) {
    endless.write(chunk);
    testsupport::waitUntil([&] { return endless.bytesToWrite() == 0 || cut; }, 2000);
  }
  testsupport::waitUntil([&] { return cut; }, 2000);
  EXPECT_TRUE(cut);
  EXPECT_TRUE(heard.isEmpty());

  // The channel still serves the next caller.
  SingleInstance second;
  EXPECT_TRUE(second.sendToRunning("vlk://next"));
  ASSERT_TRUE(testsupport::waitUntil([&] { return !heard.isEmpty(); }, 5000));
  EXPECT_EQ(heard, QStringList{"vlk://next"});
}

// The handler may wait in a nested event loop (a token exchange does): the
// caller hanging up meanwhile and a second caller arriving must neither
// re-enter the handler nor pull the caller's state from under it.
TEST(SingleInstance, AHandlerWaitingInANestedLoopIsNeverEnteredTwice) {
  SingleInstance running;
  QStringList heard;
  int depth = 0;
  int deepest = 0;
  ASSERT_TRUE(running.listen([&](const QString& message) {
    deepest = std::max(deepest, ++depth);
    heard << message;
    if (message == "vlk://first") {
      QTimer::singleShot(50, [] { SingleInstance().sendToRunning("vlk://second"); });
      QEventLoop wait;
      QTimer::singleShot(400, &wait, &QEventLoop::quit);
      wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    --depth;
  }));
  EXPECT_TRUE(SingleInstance().sendToRunning("vlk://first"));
  ASSERT_TRUE(testsupport::waitUntil([&] { return heard.size() >= 2; }, 5000));
  EXPECT_EQ(heard.join(" | ").toStdString(), "vlk://first | vlk://second");
  EXPECT_EQ(deepest, 1);
}

// The channel carries one address per call: a line break inside cannot
// smuggle in a second one, whoever sends it.
TEST(SingleInstance, AnAddressWithALineBreakIsRefusedWhole) {
  SingleInstance running;
  QStringList heard;
  ASSERT_TRUE(running.listen([&](const QString& message) { heard << message; }));
  const QByteArray forged = "wxpay1://pay/?returnKey=&ret=0";
  for (const QByteArray& wire : {QByteArray("vlk://harmless\n" + forged + "\n"),
                                 QByteArray("vlk://harmless\r\n" + forged + "\n"),
                                 QByteArray("vlk://harmless\r" + forged + "\n")}) {
    SCOPED_TRACE(wire.toStdString());
    QLocalSocket raw;
    raw.connectToServer(running.name());
    ASSERT_TRUE(raw.waitForConnected(2000));
    raw.write(wire);
    ASSERT_TRUE(raw.waitForBytesWritten(2000));
    raw.disconnectFromServer();
  }
  // The sender refuses such an address itself.
  EXPECT_FALSE(SingleInstance().sendToRunning("vlk://harmless\n" + QString::fromLatin1(forged)));
  EXPECT_FALSE(SingleInstance().sendToRunning("vlk://harmless\r" + QString::fromLatin1(forged)));

  EXPECT_TRUE(SingleInstance().sendToRunning("vlk://next"));
  ASSERT_TRUE(testsupport::waitUntil([&] { return !heard.isEmpty(); }, 5000));
  testsupport::waitUntil([] { return false; }, 200);
  EXPECT_EQ(heard.join(" | ").toStdString(), "vlk://next");
}

// A second instance on the same data root never takes a live channel; a
// socket left by a run that ended without removing it is taken over.
TEST(SingleInstance, ALiveChannelIsNeverReplacedAStaleOneIs) {
  {
    SingleInstance running;
    QStringList heard;
    ASSERT_TRUE(running.listen([&](const QString& message) { heard << message; }));
    SingleInstance second;
    EXPECT_FALSE(second.listen([](const QString&) {}));
    EXPECT_TRUE(SingleInstance().sendToRunning("vlk://still-the-first"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !heard.isEmpty(); }, 5000));
    EXPECT_EQ(heard, QStringList{"vlk://still-the-first"});
  }
  // What a killed run leaves: the socket file, nobody listening.
  SingleInstance probe;
  const QByteArray path = QFile::encodeName(probe.name());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), path.size());
  ::unlink(path.constData());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  ASSERT_TRUE(QFile::exists(probe.name()));
  EXPECT_FALSE(probe.sendToRunning("vlk://nobody"));

  SingleInstance next;
  QStringList heard;
  ASSERT_TRUE(next.listen([&](const QString& message) { heard << message; }));
  EXPECT_TRUE(SingleInstance().sendToRunning("vlk://after-the-crash"));
  ASSERT_TRUE(testsupport::waitUntil([&] { return !heard.isEmpty(); }, 5000));
  EXPECT_EQ(heard, QStringList{"vlk://after-the-crash"});
}

// The desktop may start a later launch with another TMPDIR than the first
// one had: it still reaches the running application on the same data root,
// however long the root's path, and never runs beside it.
TEST(SingleInstance, LaunchesOnOneDataRootMeetWhateverTheirTmpdir) {
  const QByteArray tmpdir = qgetenv("TMPDIR");
  const auto restore = qScopeGuard([&] {
    if (tmpdir.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmpdir);
    platform::setDataRoot(testsupport::homePath());
  });
  QTemporaryDir base;
  QString deep = base.path() + "/home";
  while (deep.size() < 160) deep += "/a-folder-with-a-rather-long-name";
  for (const QString& root : {base.path() + "/short", deep}) {
    SCOPED_TRACE(root.toStdString());
    platform::setDataRoot(root);
    QTemporaryDir firstTmp(base.path() + "/tmp-first-XXXXXX");
    QTemporaryDir laterTmp(base.path() + "/tmp-later-XXXXXX");
    qputenv("TMPDIR", QFile::encodeName(firstTmp.path()));
    SingleInstance running;
    ASSERT_EQ(running.handOnOrClaim(SingleInstance::kComeToTheFront), SingleInstance::Claim::Claimed);
    QStringList heard;
    ASSERT_TRUE(running.listen([&](const QString& message) { heard << message; }));

    qputenv("TMPDIR", QFile::encodeName(laterTmp.path()));
    SingleInstance later;
    EXPECT_EQ(later.handOnOrClaim("vlk://later"), SingleInstance::Claim::HandedOn);
    EXPECT_FALSE(later.listen([](const QString&) {}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !heard.isEmpty(); }, 5000));
    EXPECT_EQ(heard, QStringList{"vlk://later"});
  }
}

// The holder of the data root in another process takes a later launch's
// address; one that takes no call keeps later launches out rather than have
// two applications write one data root; what a crashed holder leaves (its
// lock file, its socket) keeps out nobody.
TEST(SingleInstance, AHolderInAnotherProcessTakesTheLaunchOrKeepsItOut) {
  testsupport::resetHome();
  const pid_t listening = claimInAnotherProcess(false);
  ASSERT_GT(listening, 0);
  EXPECT_EQ(SingleInstance().handOnOrClaim("vlk://to-the-other"), SingleInstance::Claim::HandedOn);
  crash(listening);
  ASSERT_TRUE(QFile::exists(SingleInstance().name()));
  {
    SingleInstance next;
    EXPECT_EQ(next.handOnOrClaim(SingleInstance::kComeToTheFront), SingleInstance::Claim::Claimed);
  }

  const pid_t deaf = claimInAnotherProcess(true);
  ASSERT_GT(deaf, 0);
  SingleInstance later;
  EXPECT_EQ(later.handOnOrClaim("vlk://nobody-takes-it"), SingleInstance::Claim::Unanswered);
  EXPECT_FALSE(later.listen([](const QString&) {}));
  crash(deaf);
}
