// The first web page of a run on a real display: the browser engine draws
// through OpenGL, and the phone-sized window must already be able to show it.
// A window that learns only then is destroyed and made again (it goes black
// for a moment). Offscreen composes without OpenGL, so the test runs itself
// again under X on a virtual display of its own (Xvfb), and skips where there
// is none.
#include "platform/WebView.h"
#include "platform/Window.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

namespace {

constexpr const char* kUnderX = "VELKO_TEST_UNDER_X";

struct Finished : platform::WebViewDelegate {
  void webViewDidFinishLoad(platform::WebView&) override { done = true; }
  void didFailLoadWithError(platform::WebView&, const QString&) override { done = true; }
  bool done = false;
};

// Answers the display a new Xvfb serves (":N"), or an empty text.
QString startXvfb(QProcess& xvfb) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (program.isEmpty()) return {};
  // -displayfd 1: Xvfb picks a free display and writes its number on standard output.
  xvfb.start(program, {"-displayfd", "1", "-screen", "0", "640x800x24", "-nolisten", "tcp"});
  if (!xvfb.waitForStarted(5000)) return {};
  QByteArray number;
  for (int i = 0; i < 100 && !number.contains('\n'); ++i) {
    xvfb.waitForReadyRead(100);
    number += xvfb.readAllStandardOutput();
  }
  number = number.trimmed();
  return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
}

}  // namespace

TEST(WebWindow, TheFirstWebPageKeepsTheWindowItOpensIn) {
  if (qEnvironmentVariableIsSet(kUnderX)) {
    // Here under X: the window as the application makes it, then a page in it.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    platform::Window window;
    window.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 10000));
    const WId before = window.winId();
    Finished loaded;
    auto* web = new platform::WebView(&window);
    web->setDelegate(&loaded);
    web->setGeometry(window.rect());
    web->show();
    web->loadHTMLString(QStringLiteral("<html><body><h1>网页</h1></body></html>"), QUrl());
    ASSERT_TRUE(testsupport::waitUntil([&] { return loaded.done; }, 30000));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.winId(), before) << "the window was destroyed and made again";
    EXPECT_EQ(window.windowHandle()->surfaceType(), QSurface::OpenGLSurface);
    return;
  }
#if defined(__SANITIZE_ADDRESS__)
  // Mesa's software OpenGL under X lies outside what the sanitizer run's
  // suppressions cover; the ordinary build holds this.
  GTEST_SKIP() << "not under the sanitizers";
#endif
  QProcess xvfb;
  const QString display = startXvfb(xvfb);
  if (display.isEmpty()) GTEST_SKIP() << "no Xvfb to show a real window on";
  QProcess self;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kUnderX, "1");
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", display);
  env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
  self.setProcessEnvironment(env);
  self.setProcessChannelMode(QProcess::MergedChannels);
  self.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WebWindow.TheFirstWebPageKeepsTheWindowItOpensIn"});
  const bool ended = self.waitForFinished(90000);
  const QString output = QString::fromLocal8Bit(self.readAll());
  if (!ended) self.kill();
  xvfb.terminate();
  xvfb.waitForFinished(5000);
  ASSERT_TRUE(ended) << output.toStdString();
  EXPECT_EQ(self.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
