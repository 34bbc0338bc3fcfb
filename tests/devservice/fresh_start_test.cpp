// velko-devservice itself, started afresh as scripts/run starts it: requests
// that arrive together the moment its port answers (the application's first
// banners and counts) are all answered. The first of them loads the
// cryptography module on a request thread while the others need it too.
#include "devservice/DevServiceTest.h"
#include "support/TestHome.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <thread>
#include <vector>

namespace {

class FreshService : public DevServiceTest {
 protected:
  // Starts the program and returns once its port answers (it writes the port
  // file only then); 0 when it did not start.
  int startProgram() {
    QFile::remove(portFile());
    program.start(QStringLiteral(VELKO_DEVSERVICE_PROGRAM),
                  {"--config", VELKO_DEV_CONFIG_FILE, "--db", home.filePath("world.sqlite3"), "--port", "0", "--port-file",
                   portFile(), "--fixture", testsupport::fixturePath("dev-replies.json")});
    if (!program.waitForStarted(10000)) return 0;
    for (int waited = 0; waited < 20000; waited += 2) {
      QFile file(portFile());
      if (file.open(QIODevice::ReadOnly)) {
        const int port = file.readAll().trimmed().toInt();
        if (port > 0) return port;
      }
      if (program.state() != QProcess::Running) return 0;
      QThread::msleep(2);
    }
    return 0;
  }
  void stopProgram() {
    program.terminate();
    if (!program.waitForFinished(10000)) program.kill();
    program.waitForFinished(10000);
  }
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) stopProgram();
    DevServiceTest::TearDown();
  }
  QString portFile() const { return home.filePath("port"); }

  QTemporaryDir home;
  QProcess program;
};

}  // namespace

TEST_F(FreshService, RequestsArrivingTogetherAtItsFirstMomentAreAllAnswered) {
  constexpr int kStarts = 4;
  constexpr int kRequests = 6;
  for (int start = 0; start < kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    const int port = startProgram();
    ASSERT_GT(port, 0) << program.readAllStandardError().toStdString();
    std::vector<Json> replies(kRequests);
    std::vector<std::thread> senders;
    for (int i = 0; i < kRequests; ++i)
      senders.emplace_back([&, i] {
        if (const httplib::Result res = postTo(port, Json{{"businessType", "1010"}}))
          replies[i] = json::parse(res->body).value_or(Json());
      });
    for (std::thread& t : senders) t.join();
    for (int i = 0; i < kRequests; ++i)
      EXPECT_EQ(json::stringValue(replies[i], "Result"), "1") << "request " << i << ": " << replies[i].dump();
    stopProgram();
    const QByteArray log = program.readAllStandardOutput() + program.readAllStandardError();
    EXPECT_FALSE(log.contains("QApplication")) << log.toStdString();
  }
}
