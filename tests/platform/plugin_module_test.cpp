// A module of ours asked for by many threads at once, as the development
// service's request threads each ask for the cryptography to open their
// envelope: it is loaded once, every thread waits for that one load and gets
// its result (the module, or nothing with the reason said once in the log),
// and the module's entry lives on the main thread with the rest of the program.
#include "platform/PluginModule.h"
#include "support/AbsentModule.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <latch>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;

// What each of kThreads threads got, all asking at the same moment.
std::vector<QObject*> askedAtOnce(platform::PluginModule& module) {
  std::vector<QObject*> got(kThreads, nullptr);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      got[i] = module.load<QObject>();
    });
  for (std::thread& t : threads) t.join();
  return got;
}

}  // namespace

TEST(PluginModule, ManyThreadsAskingAtOnceAllGetTheOneLoadsResult) {
  const QString slowModule = QStringLiteral(VELKO_SLOW_MODULE);
  testsupport::AbsentModuleFolders absent(slowModule);
  struct Case {
    const char* what;
    QString folder;
    bool loads;
  };
  std::vector<Case> cases{{"slow to load", QStringLiteral(VELKO_SLOW_MODULE_DIR), true}};
  for (const auto& c : absent.cases()) cases.push_back({c.what(), c.folder, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name = QStringLiteral("test module ") + c.what;
    platform::PluginModule module(slowModule, name, QStringLiteral("nothing is lost:"), {c.folder});
    testsupport::LogCapture log;
    const std::vector<QObject*> got = askedAtOnce(module);
    EXPECT_TRUE(module.tried());
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ(got[i], got[0]) << "thread " << i;
    EXPECT_EQ(log.text().count(name), 1) << log.text().toStdString();
    if (!c.loads) {
      EXPECT_EQ(got[0], nullptr);
      EXPECT_FALSE(module.errorString().isEmpty());
      continue;
    }
    ASSERT_NE(got[0], nullptr) << module.errorString().toStdString();
    EXPECT_EQ(got[0]->property("made").toInt(), 1) << "made more than once";
    EXPECT_EQ(got[0]->thread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(module.load<QObject>(), got[0]) << "asked again";
  }
}
