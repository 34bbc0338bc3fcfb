// The preferences file holds only the plain values the store writes, in the
// INI form QSettings reads. Against kills: a write killed at any moment leaves the
// old file or the new one, never a torn one, and what a killed write may leave
// beside it (its temporary file, an empty lock file) is gone at the next
// start-up, with nothing else in the folder touched. Against a full disk: a
// removal (a sign-out's) still reaches the file, and nothing else is lost.
#include "platform/Paths.h"
#include "platform/PreferencesFile.h"
#include "platform/UserDefaults.h"
#include "support/FailingDisk.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPoint>
#include <QRect>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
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

// What QSettings itself writes for values of kinds the store never keeps:
// objects it describes after an "@" (some rebuilt from binary data when
// read) and lists.
QByteArray foreignLine(const QVariant& value) {
  const QString scratch = QDir::tempPath() + "/velko-prefs-scratch-" + QString::number(QCoreApplication::applicationPid());
  {
    QSettings qt(scratch, QSettings::IniFormat);
    qt.setValue("odd", value);
  }
  QFile f(scratch);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray line;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("odd=")) line = l;
  f.close();
  QFile::remove(scratch);
  return line;
}

QStringList setAside() {
  return QDir(QFileInfo(platform::preferencesPath()).absolutePath())
      .entryList({QFileInfo(platform::preferencesPath()).fileName() + ".corrupt-*"}, QDir::Files);
}

// A value the store could not have written makes the file unreadable, at
// start-up and when the file changed under the running store alike: it is
// never turned into an object, the file is set aside, the store starts empty
// and goes on working.
TEST_F(Preferences, AFileHoldingAValueTheStoreNeverWritesIsSetAsideWhole) {
  const struct {
    const char* name;
    QByteArray line;
  } cases[] = {
      {"described object", foreignLine(QVariantMap{{"a", 1}})},
      {"byte array", foreignLine(QByteArray("\x01\x02"))},
      {"point", foreignLine(QPoint(1, 2))},
      {"rectangle", foreignLine(QRect(1, 2, 3, 4))},
      {"list", foreignLine(QStringList{"a", "b"})},
      {"invalid", foreignLine(QVariant())},
      {"a group", "[Other]\nodd=1"},
  };
  auto& defaults = platform::UserDefaults::standard();
  for (const bool running : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (running ? ", under the running store" : ", at start-up"));
      ASSERT_FALSE(c.line.isEmpty());
      testsupport::resetHome();
      defaults.setString("PushToken", "tok-0");
      defaults.synchronize();
      const QByteArray crafted = "[General]\nPushToken=tok-1\n" + c.line + "\n";
      writeFile(platform::preferencesPath(), crafted);
      if (running) {
        defaults.setString("b", "2");
        defaults.synchronize();
      } else {
        defaults.reload();
      }
      EXPECT_FALSE(defaults.contains("odd"));
      EXPECT_FALSE(defaults.stringForKey("PushToken").has_value());
      const QStringList aside = setAside();
      ASSERT_EQ(aside.size(), 1);
      QFile kept(QFileInfo(platform::preferencesPath()).absolutePath() + "/" + aside[0]);
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      EXPECT_EQ(kept.readAll(), crafted);
      if (running) EXPECT_EQ(defaults.stringForKey("b"), "2");
      defaults.setString("after", "kept");
      defaults.reload();
      EXPECT_EQ(defaults.stringForKey("after"), "kept");
    }
  }
}

// Files written before stay readable, and what the store writes QSettings
// reads back the same, for every character a value or key may hold.
TEST_F(Preferences, TheFileReadsTheSameToQSettingsAndTheStore) {
  const std::string values[] = {"",
                                "plain",
                                "@at-start",
                                "@@two",
                                "@Variant(x)",
                                "member@example.com",
                                "中文 text",
                                R"({"memberId":"5","hx_userPwd":"p,w;=","list":[1,2]})",
                                " lead and trail ",
                                "quote\"inside",
                                "back\\slash\\",
                                "line\nbreak\r\n",
                                "tab\tbell\a\x01" "a\x1f" "9",
                                "semi;colon,comma=equals",
                                "\x7f del"};
  const std::string keys[] = {"PushToken", "a/b", "key with space", "中文键", "per%cent"};
  auto& defaults = platform::UserDefaults::standard();
  for (int direction = 0; direction < 2; ++direction) {
    const bool qtWrites = direction == 0;
    SCOPED_TRACE(qtWrites ? "QSettings writes, the store reads" : "the store writes, QSettings reads");
    testsupport::resetHome();
    int i = 0;
    if (qtWrites) {
      QSettings qt(platform::preferencesPath(), QSettings::IniFormat);
      for (const auto& v : values) qt.setValue("v" + QString::number(i++), QString::fromStdString(v));
      for (const auto& k : keys) qt.setValue(QString::fromStdString(k).replace('/', QChar(0x2215)), "k");
      qt.setValue("count", 42LL);
      qt.setValue("flag", true);
    } else {
      for (const auto& v : values) defaults.setString("v" + std::to_string(i++), v);
      for (const auto& k : keys) defaults.setString(k, "k");
      defaults.setInteger("count", 42);
      defaults.setBool("flag", true);
      defaults.synchronize();
    }
    defaults.reload();
    EXPECT_TRUE(setAside().isEmpty());
    QSettings qt(platform::preferencesPath(), QSettings::IniFormat);
    i = 0;
    for (const auto& v : values) {
      const std::string key = "v" + std::to_string(i++);
      EXPECT_EQ(defaults.stringForKey(key), v) << key;
      EXPECT_EQ(qt.value(QString::fromStdString(key)).toString().toStdString(), v) << key;
    }
    for (const auto& k : keys) {
      EXPECT_EQ(defaults.stringForKey(k), "k") << k;
      EXPECT_EQ(qt.value(QString::fromStdString(k).replace('/', QChar(0x2215))).toString(), "k") << k;
    }
    EXPECT_EQ(defaults.integerForKey("count"), 42);
    EXPECT_TRUE(defaults.boolForKey("flag"));
    EXPECT_EQ(qt.value("count").toLongLong(), 42);
    EXPECT_TRUE(qt.value("flag").toBool());
  }
}

// What the file on disk holds, read as a new launch reads it (QSettings
// objects of one file share what they hold in the process, written or not).
QSettings::SettingsMap onDisk() {
  QFile file(platform::preferencesPath());
  QSettings::SettingsMap stored;
  if (!file.open(QIODevice::ReadOnly) || !platform::preferences_file::read(file, stored)) stored.insert("unreadable", true);
  return stored;
}

QByteArray fileBytes() {
  QFile file(platform::preferencesPath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr char kRecord[] = R"({"memberId":"10086","hx_userId":"vlk13800138000","hx_userPwd":"im-pw-1"})";

// A signed-in member's preferences, written.
void storeSignedIn() {
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString("PushToken", "tok-1");
  defaults.setString("DeviceID", "dev-1");
  defaults.setString("loginJsonStrng", kRecord);
  defaults.setString("a/b", "slash");
  defaults.setInteger("mainGuideShowCount", 3);
  defaults.synchronize();
}

// What storeSignedIn() wrote, but the record and with PushToken as given.
QSettings::SettingsMap signedOut(const QString& pushToken) {
  return {{"PushToken", pushToken},
          {"DeviceID", "dev-1"},
          {QStringLiteral("a") + QChar(0x2215) + "b", "slash"},
          {"mainGuideShowCount", "3"}};
}

// A disk too full for a new file (which every write makes) still takes a
// removal: the key's line is erased where it stands, in the room it had, and
// every other line stays; what could not be written waits for the next
// write. A disk that takes no change at all keeps the key, and the store says
// so. Either way the file stays readable.
TEST_F(Preferences, ARemovalReachesADiskTooFullForAWriteAndNothingElseIsLost) {
  using platform::preferences_file::Disk;
  const struct {
    const char* name;
    Disk disk;
    bool removed;
  } cases[] = {{"full", Disk::Full, true}, {"unwritable", Disk::Unwritable, false}};
  auto& defaults = platform::UserDefaults::standard();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::resetHome();
    storeSignedIn();
    const QByteArray before = fileBytes();
    ASSERT_TRUE(before.contains("im-pw-1"));
    {
      testsupport::FailingDisk disk(c.disk);
      defaults.setString("PushToken", "tok-2");
      defaults.removeObject("loginJsonStrng");
      defaults.synchronize();
      EXPECT_EQ(defaults.fileContains("loginJsonStrng"), !c.removed);
      EXPECT_EQ(fileBytes().contains("im-pw-1"), !c.removed);
      EXPECT_EQ(fileBytes().size(), before.size()) << "took new room";
      QSettings::SettingsMap expected = signedOut("tok-1");
      if (!c.removed) expected.insert("loginJsonStrng", kRecord);
      EXPECT_EQ(onDisk(), expected);
      EXPECT_EQ(defaults.stringForKey("PushToken"), "tok-2");
      EXPECT_FALSE(defaults.contains("loginJsonStrng"));
    }
    defaults.synchronize();  // the disk has room again
    EXPECT_EQ(onDisk(), signedOut("tok-2"));
    EXPECT_FALSE(fileBytes().contains("im-pw-1"));
  }
}

// Runs body in a child process with a tmpfs of kBytes mounted at folder, in
// a mount namespace of its own (gone with the child). The child's answer:
// what went wrong, empty when nothing did; nullopt when no file system could
// be mounted (not allowed here).
std::optional<std::string> onSmallFileSystem(const QString& folder, const std::function<std::string()>& body) {
  int answer[2];
  if (pipe(answer) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(answer[0]);
    const QByteArray where = QFile::encodeName(folder);
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", where.constData(), "tmpfs", 0, "size=128k,mode=0700") != 0)
      _exit(77);
    const std::string wrong = body();
    if (write(answer[1], wrong.data(), wrong.size()) != ssize_t(wrong.size())) _exit(1);
    _exit(0);
  }
  close(answer[1]);
  std::string wrong;
  char chunk[512];
  for (ssize_t n; (n = read(answer[0], chunk, sizeof chunk)) > 0;) wrong.append(chunk, size_t(n));
  close(answer[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return wrong + " (the child ended badly)";
  return wrong;
}

// Fills the file system that holds folder to the last byte.
void fill(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder + "/filler").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string chunk(4096, 'x');
  for (std::size_t size = chunk.size(); fd >= 0 && size > 0;)
    if (::write(fd, chunk.data(), size) < 0) size /= 2;
  ::close(fd);
}

// The same on a real file system, small and full.
TEST_F(Preferences, ARemovalReachesARealFullFileSystem) {
  const QString mounted = folder() + "/small";
  ASSERT_TRUE(QDir().mkpath(mounted));
  const std::optional<std::string> wrong = onSmallFileSystem(mounted, [&] {
    platform::setDataRoot(mounted + "/home");
    auto& defaults = platform::UserDefaults::standard();
    defaults.reload();
    storeSignedIn();
    if (!defaults.fileContains("loginJsonStrng")) return std::string("the record was not written");
    fill(mounted);
    defaults.setString("PushToken", "tok-2");
    defaults.removeObject("loginJsonStrng");
    defaults.synchronize();
    if (defaults.fileContains("loginJsonStrng") || fileBytes().contains("im-pw-1"))
      return std::string("the record is still in the file");
    if (onDisk() != signedOut("tok-1")) return "the file holds " + fileBytes().toStdString();
    return std::string();
  });
  if (!wrong) GTEST_SKIP() << "no file system of our own may be mounted here";
  EXPECT_EQ(*wrong, "");
}

}  // namespace
