// The web view over the browser engine: its delegate hears of finished and
// failed loads and may refuse a navigation, and scripts run in the page. The
// engine is a module found at run time; without it the view says so.
#include "platform/WebEngineModule.h"
#include "platform/WebView.h"
#include "support/AbsentModule.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>

#include <functional>
#include <vector>

using testsupport::waitUntil;

namespace {

class RecordingDelegate : public platform::WebViewDelegate {
 public:
  bool shouldStartLoadWithRequest(platform::WebView&, const QUrl& url) override {
    asked.push_back(url);
    return !refuse || !refuse(url);
  }
  void webViewDidFinishLoad(platform::WebView&) override { ++finished; }
  void didFailLoadWithError(platform::WebView&, const QString& error) override {
    ++failed;
    lastError = error;
  }

  std::function<bool(const QUrl&)> refuse;
  std::vector<QUrl> asked;
  int finished = 0;
  int failed = 0;
  QString lastError;
};

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    web.resize(375, 500);
    web.setDelegate(&delegate);
    web.show();
  }
  QString evaluate(const QString& script) {
    QString out;
    bool done = false;
    web.evaluateJavaScript(script, [&](const QString& value) {
      out = value;
      done = true;
    });
    EXPECT_TRUE(waitUntil([&] { return done; }));
    return out;
  }
  RecordingDelegate delegate;
  platform::WebView web;
};

TEST_F(WebViewTest, FinishesLoadingAndAnswersScripts) {
  web.loadHTMLString(QStringLiteral("<html><head><title>寄件须知</title></head><body>ok</body></html>"));
  ASSERT_TRUE(waitUntil([&] { return delegate.finished == 1; }));
  EXPECT_EQ(evaluate(QStringLiteral("document.title")), QStringLiteral("寄件须知"));
  EXPECT_EQ(evaluate(QStringLiteral("1 + 1")), QString()) << "only text comes back as text";
  EXPECT_FALSE(web.isLoading());
}

TEST_F(WebViewTest, ARefusedNavigationLeavesThePageAsItWas) {
  web.loadHTMLString(QStringLiteral("<html><head><title>first</title></head><body></body></html>"));
  ASSERT_TRUE(waitUntil([&] { return delegate.finished == 1; }));
  delegate.refuse = [](const QUrl& url) { return url.scheme() == QLatin1String("file"); };
  evaluate(QStringLiteral("location.href = 'file:///etc/hostname'; 'moved'"));
  waitUntil([&] { return delegate.asked.size() >= 2; }, 5000);
  ASSERT_GE(delegate.asked.size(), 2u);
  EXPECT_EQ(delegate.asked.back().scheme(), "file");
  EXPECT_EQ(evaluate(QStringLiteral("document.title")), QStringLiteral("first"));
}

TEST_F(WebViewTest, NoAddressLoadsNothing) {
  web.loadRequest(QUrl());
  QCoreApplication::processEvents();
  EXPECT_TRUE(delegate.asked.empty());
  EXPECT_EQ(delegate.finished + delegate.failed, 0);
}

TEST_F(WebViewTest, AnUnreachableAddressFails) {
  web.loadRequest(QUrl(QStringLiteral("http://127.0.0.1:9/nothing")));
  ASSERT_TRUE(waitUntil([&] { return delegate.failed == 1; }));
  EXPECT_EQ(delegate.finished, 0);
}

TEST_F(WebViewTest, APageStillLoadingAtItsTimeOutIsStoppedAndFails) {
  // Accepts the connection and never answers.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  QElapsedTimer clock;
  clock.start();
  web.loadRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/slow").arg(silent.serverPort())), std::chrono::milliseconds(800));
  ASSERT_TRUE(waitUntil([&] { return delegate.failed == 1; }, 10000));
  EXPECT_GE(clock.elapsed(), 700);
  EXPECT_EQ(delegate.finished, 0);
  EXPECT_FALSE(web.isLoading());
  EXPECT_EQ(delegate.lastError, platform::WebView::timedOutText());
}

TEST(WebEngineModule, TheFirstFolderHoldingTheModuleWins) {
  QTemporaryDir empty, first, second;
  for (QTemporaryDir* dir : {&first, &second}) {
    QFile f(QDir(dir->path()).filePath(platform::WebEngineModule::fileName()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString expected = QDir(first.path()).filePath(platform::WebEngineModule::fileName());
  EXPECT_EQ(platform::WebEngineModule({QString(), empty.path(), first.path(), second.path()}).locate(), expected);
  EXPECT_EQ(platform::WebEngineModule({empty.path()}).locate(), QString());
}

// A missing module and a file of the module's name that is no module: the
// view says so in place of the page, and every load fails, later, as a real
// one would.
TEST(WebEngineModule, WithoutItTheViewSaysSoAndEveryLoadFails) {
  testsupport::AbsentModuleFolders absent(platform::WebEngineModule::fileName());
  for (const auto& c : absent.cases()) {
    SCOPED_TRACE(c.what());
    platform::WebEngineModule module({c.folder});
    platform::WebView web(nullptr, &module);
    EXPECT_FALSE(web.hasEngine());
    EXPECT_FALSE(module.errorString().isEmpty());
    EXPECT_TRUE(module.errorString().contains(c.missing ? c.folder : platform::WebEngineModule::fileName()))
        << module.errorString().toStdString();
    auto* notice = web.findChild<QLabel*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), platform::WebView::unavailableText());

    RecordingDelegate delegate;
    web.setDelegate(&delegate);
    web.loadRequest(QUrl(QStringLiteral("http://127.0.0.1:9/page")));
    web.loadHTMLString(QStringLiteral("<p>x</p>"));
    EXPECT_EQ(delegate.failed, 0) << "not inside the call";
    ASSERT_TRUE(waitUntil([&] { return delegate.failed == 2; }, 2000));
    EXPECT_EQ(delegate.finished, 0);
    EXPECT_TRUE(web.url().isEmpty());
    EXPECT_FALSE(web.isLoading());
    bool answered = false;
    web.evaluateJavaScript(QStringLiteral("document.title"), [&](const QString& value) {
      answered = true;
      EXPECT_EQ(value, QString());
    });
    EXPECT_TRUE(waitUntil([&] { return answered; }, 2000));
  }
}

}  // namespace
