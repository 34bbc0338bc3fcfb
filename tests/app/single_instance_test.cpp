// A second launch with an address hands it to the running application; a
// caller that never ends its line is cut off; one call is one address; a
// waiting handler is never entered again; a live channel is never replaced.
#include "app/SingleInstance.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
