// The preferences file against kills: a write killed at any moment leaves the
// old file or the new one, never a torn one, and what a killed write may leave
// beside it (its temporary file, an empty lock file) is gone at the next
// start-up, with nothing else in the folder touched.
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// The names of the files in dir, sorted, as one text (readable when a test fails).
std::string filesIn(const QString& dir) {
  return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name).join(' ').toStdString();
}

void writeFile(const QString& path, const QByteArray& content) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(content);
}

// A member record with its own number, long enough that a write takes a while.
std::string record(long long n) {
  return R"({"n":)" + std::to_string(n) + R"(,"hx_userPwd":"pw-)" + std::to_string(n) + R"(","pad":")" +
         std::string(8000, 'x') + R"("})";
}

class Preferences : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::resetHome(); }
  void TearDown() override { testsupport::resetHome(); }
  static QString folder() { return QFileInfo(platform::preferencesPath()).absolutePath(); }
};

TEST_F(Preferences, OnlyOurOwnStaleTemporaryFilesGoAtStartUp) {
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString("loginJsonStrng", record(1));
  defaults.synchronize();
  const QString prefs = QFileInfo(platform::preferencesPath()).fileName();
  const QByteArray torn = QByteArray("[General]\nloginJsonStrng=\"{\\\"n\\\":2,\\\"hx_userPwd\\\":\\\"pw");
  for (const QString& stale : {prefs + ".aBcDeF", prefs + ".QWERTY"}) writeFile(folder() + "/" + stale, torn);
  const QStringList others = {prefs + ".corrupt-20260101101010",  // set aside as unreadable: kept for inspection
                              prefs + ".ab12cd",  prefs + ".abcdefg", prefs + ".abc",
                              "other.ini.aBcDeF", "notes.txt"};
  for (const QString& other : others) writeFile(folder() + "/" + other, "keep");
  QDir(folder()).mkpath("Documents");
  writeFile(folder() + "/Documents/" + prefs + ".aBcDeF", "keep");

  defaults.reload();  // as the next launch opens the store

  QStringList expected = others;
  expected << prefs;
  expected.sort();
  EXPECT_EQ(filesIn(folder()), expected.join(' ').toStdString());
  EXPECT_TRUE(QFile::exists(folder() + "/Documents/" + prefs + ".aBcDeF"));
  EXPECT_EQ(defaults.stringForKey("loginJsonStrng"), record(1));
}

TEST_F(Preferences, DeadWritersEmptyLocksGoAtStartUpAndALiveWritersLockKeepsItsFile) {
  const QString path = platform::preferencesPath();
  const QString stale = path + ".aBcDeF";
  // Killed between creating a lock file and writing its owner into it: the
  // preferences' lock, and the one Qt takes to remove a stale lock.
  for (const QString& lock : {path + ".lock", path + ".lock.rmlock"}) {
    writeFile(lock, "");
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
  }
  writeFile(stale, "torn");
  platform::UserDefaults::standard().reload();
  EXPECT_FALSE(QFile::exists(path + ".lock")) << "writes would wait 30 seconds for it";
  EXPECT_FALSE(QFile::exists(path + ".lock.rmlock"));
  EXPECT_FALSE(QFile::exists(stale));

  // A writer at work holds the lock: its temporary file is its own.
  QLockFile writer(path + ".lock");
  ASSERT_TRUE(writer.tryLock(0));
  writeFile(stale, "being written");
  platform::UserDefaults::standard().reload();
  EXPECT_TRUE(QFile::exists(stale));
  writer.unlock();
  platform::UserDefaults::standard().reload();
  EXPECT_FALSE(QFile::exists(stale));
}

// A child process that writes member records until it is killed; answers
// its id once it is writing.
pid_t startWriter(const QString& home) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    platform::setDataRoot(home);
    auto& defaults = platform::UserDefaults::standard();
    defaults.reload();  // the child's start-up
    long long n = defaults.integerForKey("counter");
    const char go = 1;
    if (write(ready[1], &go, 1) != 1) _exit(1);
    for (;;) {
      ++n;
      defaults.setString("loginJsonStrng", record(n));
      defaults.setInteger("counter", n);
      defaults.synchronize();
    }
  }
  close(ready[1]);
  pollfd fd{ready[0], POLLIN, 0};
  char go = 0;
  const bool writing = pid > 0 && poll(&fd, 1, 10000) == 1 && read(ready[0], &go, 1) == 1;
  close(ready[0]);
  if (pid > 0 && !writing) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

// The files in dir named as a write's temporary file beside the preferences.
int temporaryFiles(const QString& dir) {
  const QString prefs = QFileInfo(platform::preferencesPath()).fileName();
  const QRegularExpression temporary(QRegularExpression::anchoredPattern(QRegularExpression::escape(prefs) + "\\.[A-Za-z]{6}"));
  return static_cast<int>(QDir(dir).entryList(QDir::Files | QDir::Hidden).filter(temporary).size());
}

// The file as a fresh launch reads it: none yet, or readable with the record
// and the counter written with it in agreement.
::testing::AssertionResult whole(const QString& path) {
  if (!QFile::exists(path)) return ::testing::AssertionSuccess();
  QSettings s(path, QSettings::IniFormat);
  if (s.status() != QSettings::NoError) return ::testing::AssertionFailure() << "unreadable";
  if (!s.contains("counter")) return ::testing::AssertionFailure() << "no counter";
  const std::string expected = record(s.value("counter").toLongLong());
  const std::string stored = s.value("loginJsonStrng").toString().toStdString();
  if (stored != expected) return ::testing::AssertionFailure() << "record and counter disagree: " << stored.substr(0, 40);
  return ::testing::AssertionSuccess();
}

TEST_F(Preferences, KillsDuringWritesLeaveNoTornFileAndNoStaleOneAfterStartUp) {
  // VELKO_PREFS_KILLS asks for more (500 for a thorough run by hand).
  const int kills = qEnvironmentVariableIsSet("VELKO_PREFS_KILLS") ? qEnvironmentVariableIntValue("VELKO_PREFS_KILLS") : 40;
  const QString home = folder() + "/killed";
  QDir().mkpath(home);
  const QString path = home + "/" + QFileInfo(platform::preferencesPath()).fileName();
  int torn = 0, staleSeen = 0, emptyLocks = 0, written = 0;
  for (int i = 0; i < kills; ++i) {
    const pid_t writer = startWriter(home);
    ASSERT_GT(writer, 0) << "no writer";
    if (i == 0) {
      // One whole write first, so that every later kill has a file to tear.
      EXPECT_TRUE(testsupport::waitUntil([&] { return QSettings(path, QSettings::IniFormat).contains("counter"); }, 10000));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(500, 20000)));
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    if (!whole(path)) ++torn;
    staleSeen += temporaryFiles(home);  // the next writer's start-up removes them
    const QFileInfo lock(path + ".lock");
    if (lock.exists() && lock.size() == 0) ++emptyLocks;
    written = QSettings(path, QSettings::IniFormat).value("counter").toInt();
  }
  EXPECT_EQ(torn, 0);
  EXPECT_GT(written, 0) << "the writer never got to write";
  std::printf("%d kills, %d torn, %d stale temporary files and %d empty lock files seen after a kill, %d writes\n", kills,
              torn, staleSeen, emptyLocks, written);

  platform::setDataRoot(home);
  platform::UserDefaults::standard().reload();  // the next launch
  EXPECT_EQ(temporaryFiles(home), 0);
  EXPECT_EQ(platform::UserDefaults::standard().integerForKey("counter"), written);
}

}  // namespace
