// The web view over the browser engine: its delegate hears of finished and
// failed loads and may refuse a navigation, and scripts run in the page. The
// engine is a module found at run time; without it the view says so.
#include "platform/AlertPresenter.h"
#include "platform/ModalLayer.h"
#include "platform/WebEngineModule.h"
#include "platform/WebView.h"
#include "support/AbsentModule.h"
#include "support/DesktopOpener.h"
#include "support/Focus.h"
#include "support/FramedLinks.h"
#include "support/LocalPages.h"
#include "support/PageDialogs.h"
#include "support/RealTimings.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using testsupport::LocalPages;
using testsupport::letTimePass;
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

// Once a pop-up has shown, its keyboard guard watches the events of every
// object in the program, the browser engine's own among them: a page in the
// window still takes the focus and what a person types into it.
TEST_F(WebViewTest, APageTakesTheFocusAndTheKeysAfterAPopUpHasShown) {
  QWidget popUp;
  platform::makeModal(&popUp);
  popUp.show();
  popUp.hide();
  ASSERT_TRUE(testsupport::activate(web));
  web.loadHTMLString(QStringLiteral(
      "<html><body><input id='field' style='position:absolute;left:0;top:0;width:375px;height:60px'></body></html>"));
  ASSERT_TRUE(waitUntil([&] { return delegate.finished == 1; }));
  // A click on the field, as the window system hands it over.
  QTest::mouseClick(web.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 30));
  ASSERT_TRUE(waitUntil([&] { return evaluate(QStringLiteral("document.activeElement.id")) == "field"; }, 5000));
  testsupport::pressKeys(web, "velko");
  EXPECT_TRUE(waitUntil([&] { return evaluate(QStringLiteral("document.getElementById('field').value")) == "velko"; }, 5000));
}

// A screen asks its page for the title and is left before the answer: the
// view going must not answer for it (the screen is half gone by then).
TEST(WebViewScripts, AnAnswerStillPendingWhenTheViewGoesIsNeverGiven) {
  RecordingDelegate delegate;
  auto* web = new platform::WebView();
  web->setDelegate(&delegate);
  web->resize(375, 500);
  web->show();
  web->loadHTMLString(QStringLiteral("<html><head><title>寄件须知</title></head><body>ok</body></html>"));
  ASSERT_TRUE(waitUntil([&] { return delegate.finished == 1; }));
  int answers = 0;
  web->evaluateJavaScript(QStringLiteral("document.title"), [&](const QString&) { ++answers; });
  delete web;
  EXPECT_EQ(answers, 0);
  letTimePass(300);
  EXPECT_EQ(answers, 0);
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

// The time can run out while the server is silent, or (on a busy machine)
// before the engine has even begun the load: either way the load ends, and
// the delegate hears once that it timed out.
TEST_F(WebViewTest, APageStillLoadingAtItsTimeOutIsStoppedAndFails) {
  // Accepts the connection and never answers.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  for (const int timeout : {1, 800}) {
    SCOPED_TRACE(timeout);
    const int failedBefore = delegate.failed;
    QElapsedTimer clock;
    clock.start();
    web.loadRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/slow%2").arg(silent.serverPort()).arg(timeout)),
                    std::chrono::milliseconds(timeout));
    ASSERT_TRUE(waitUntil([&] { return delegate.failed == failedBefore + 1; }, 10000));
    EXPECT_GE(clock.elapsed(), timeout - 100);
    EXPECT_FALSE(web.isLoading());
    EXPECT_EQ(delegate.lastError, platform::WebView::timedOutText());
    letTimePass(1000);
    EXPECT_EQ(delegate.failed, failedBefore + 1) << "heard once";
    EXPECT_FALSE(web.isLoading());
  }
  EXPECT_EQ(delegate.finished, 0);
}

// A server's error answer brings a page like any other: it has loaded, and
// shows what the server sent (an empty page when it sent nothing).
TEST_F(WebViewTest, AServersErrorPageHasLoaded) {
  LocalPages pages;
  pages.serveError(QStringLiteral("/missing"), "404 Not Found", QStringLiteral("<title>页面不存在</title>没有这个页面"));
  pages.serveError(QStringLiteral("/broken"), "500 Internal Server Error", QStringLiteral("<title>出错了</title>服务器出错"));
  pages.notFound(QStringLiteral("/empty"));
  const std::pair<const char*, const char*> cases[] = {
      {"/missing", "页面不存在|没有这个页面"}, {"/broken", "出错了|服务器出错"}, {"/empty", "|"}};
  for (const auto& [path, shown] : cases) {
    SCOPED_TRACE(path);
    const int before = delegate.finished;
    web.loadRequest(pages.url(QString::fromUtf8(path)));
    ASSERT_TRUE(waitUntil([&] { return delegate.finished + delegate.failed > before; }));
    EXPECT_EQ(delegate.finished, before + 1);
    EXPECT_EQ(delegate.failed, 0);
    EXPECT_EQ(evaluate(QStringLiteral("document.title + '|' + document.body.innerText")), QString::fromUtf8(shown));
  }
}

// A load that brings nothing fails and leaves the view as it was: empty
// before the first page, that page after it; never an error page of the
// engine's own.
TEST_F(WebViewTest, AFailedLoadLeavesTheViewAsItWas) {
  LocalPages pages;
  pages.hangUpOn(QStringLiteral("/broken"));
  pages.serve(QStringLiteral("/page"), QStringLiteral("<title>寄件须知</title>ok"));
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const QUrl refused(QStringLiteral("http://127.0.0.1:%1/page").arg(closed.serverPort()));
  closed.close();
  for (const QString& shownBefore : {QString(), QStringLiteral("ok")}) {
    if (!shownBefore.isEmpty()) {
      web.loadRequest(pages.url(QStringLiteral("/page")));
      ASSERT_TRUE(waitUntil([&] { return delegate.finished == 1; }));
    }
    for (const QUrl& url : {pages.url(QStringLiteral("/broken")), refused}) {
      SCOPED_TRACE(url.toString().toStdString() + (shownBefore.isEmpty() ? " first" : " after a page"));
      const int failedBefore = delegate.failed;
      web.loadRequest(url);
      ASSERT_TRUE(waitUntil([&] { return delegate.failed == failedBefore + 1; }));
      letTimePass(300);
      EXPECT_EQ(delegate.finished, shownBefore.isEmpty() ? 0 : 1);
      const QString shown = evaluate(QStringLiteral("document.body ? document.body.innerText : ''"));
      EXPECT_FALSE(shown.contains(QStringLiteral("ERR_"))) << shown.toStdString();
      EXPECT_EQ(shown.trimmed(), shownBefore) << shown.toStdString();
    }
  }
}

// Links tapped in a frame of the page and in the page itself: every frame's
// move is put to the delegate, and no address reaches the desktop's opener,
// also when the delegate lets it through.
TEST_F(WebViewTest, EveryFrameAsksTheDelegateAndNoneHandsAnAddressToTheDesktop) {
  namespace links = testsupport::framedLinks;
  LocalPages pages;
  const QUrl refused = pages.url(QStringLiteral("/refused"));
  pages.serve(QStringLiteral("/refused"), QStringLiteral("<title>refused</title>"));
  const QStringList addresses = links::outsideAddresses() << refused.toString();
  pages.serve(QStringLiteral("/page"), links::framedPage(QStringLiteral("/frame"), addresses));
  pages.serve(QStringLiteral("/frame"), links::linksPage(addresses));
  testsupport::DesktopOpener desktop({"vlk", "mailto", "smb"});
  for (const bool onlyWebPages : {true, false}) {
    SCOPED_TRACE(onlyWebPages ? "the delegate lets only web pages through" : "the delegate lets all but one through");
    delegate.refuse = [&](const QUrl& url) {
      return url == refused || (onlyWebPages && url.scheme() != QLatin1String("http"));
    };
    delegate.finished = 0;
    web.loadRequest(pages.url(QStringLiteral("/page")));
    ASSERT_TRUE(waitUntil([&] { return delegate.finished == 1; }));
    int taps = 0;
    for (const links::Frame frame : {links::Frame::Sub, links::Frame::Main}) {
      for (int i = 0; i < addresses.size(); ++i) {
        SCOPED_TRACE((frame == links::Frame::Sub ? "in the frame: " : "in the page: ") + addresses[i].toStdString());
        delegate.asked.clear();
        links::tap(web, frame, i);
        ++taps;
        ASSERT_TRUE(waitUntil([&] { return evaluate(QStringLiteral("String(taps)")) == QString::number(taps); }, 5000));
        letTimePass(500);
        EXPECT_TRUE(desktop.opened.isEmpty()) << desktop.opened.value(0).toString().toStdString();
        desktop.opened.clear();
        if (addresses[i] == refused.toString()) {
          EXPECT_NE(std::find(delegate.asked.begin(), delegate.asked.end(), refused), delegate.asked.end());
        }
      }
    }
    EXPECT_EQ(evaluate(QStringLiteral("document.title + ' ' + frames[0].document.title")), QStringLiteral("framed links"));
  }
}

// Answers the page's alerts as a person does, a little after each shows
// (typing `typed` in an alert's field first, when given); a modal box of the
// engine's own is closed, and counted.
class DialogAnswerer {
 public:
  DialogAnswerer(platform::RecordingAlertPresenter& alerts, int button, const char* typed = nullptr) {
    timer_.setInterval(200);
    QObject::connect(&timer_, &QTimer::timeout, [this, &alerts, button, typed] {
      if (testsupport::closeModalBox()) ++engineBoxes;
      else if (alerts.shown.size() > answered && typed) alerts.answer(button, typed, static_cast<int>(answered++));
      else if (alerts.shown.size() > answered) alerts.tap(button, static_cast<int>(answered++));
    });
    timer_.start();
  }
  std::size_t answered = 0;
  int engineBoxes = 0;

 private:
  QTimer timer_;
};

TEST(WebViewDialogs, ThePageDialogsAreTheApplicationsAlertsAndTheirAnswersReachThePage) {
  struct Case {
    const char* script;
    int button;
    const char* title;
    std::vector<std::string> buttons;
    // A prompt's field: what it holds at first, and what the person types.
    std::optional<std::string> field = std::nullopt;
    const char* typed = nullptr;
  };
  const Case cases[] = {
      {"(alert('已保存'), 'done')", 0, "done", {"确定"}},
      {"String(confirm('已保存'))", 1, "true", {"取消", "确定"}},
      {"String(confirm('已保存'))", 0, "false", {"取消", "确定"}},
      {"prompt('已保存', '3')", 1, "3", {"取消", "确定"}, "3"},
      {"prompt('已保存', '3')", 1, "李四", {"取消", "确定"}, "3", "李四"},
      {"String(prompt('已保存'))", 1, "", {"取消", "确定"}, ""},
      {"String(prompt('已保存', '3'))", 0, "null", {"取消", "确定"}, "3", "李四"},
  };
  LocalPages pages;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " answered " + std::to_string(c.button));
    pages.serve(QStringLiteral("/ask"), QStringLiteral("<html><body><script>document.title = %1;</script></body></html>")
                                            .arg(QString::fromUtf8(c.script)));
    platform::RecordingAlertPresenter alerts;
    platform::ScopedAlertPresenter scoped(alerts);
    DialogAnswerer person(alerts, c.button, c.typed);
    // A view of its own: answers in a row soon after each other are a budget.
    platform::WebView web;
    RecordingDelegate loaded;
    web.setDelegate(&loaded);
    web.loadRequest(pages.url(QStringLiteral("/ask")));
    ASSERT_TRUE(waitUntil([&] { return loaded.finished == 1; }));
    QString title = QStringLiteral("<no answer>");
    web.evaluateJavaScript(QStringLiteral("document.title"), [&](const QString& value) { title = value; });
    ASSERT_TRUE(waitUntil([&] { return title != QStringLiteral("<no answer>"); }));
    EXPECT_EQ(title, QString::fromUtf8(c.title));
    EXPECT_EQ(person.engineBoxes, 0);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].title, "127.0.0.1");
    EXPECT_EQ(alerts.shown[0].message, "已保存");
    EXPECT_EQ(alerts.shown[0].buttons, c.buttons);
    EXPECT_EQ(alerts.shown[0].field, c.field);
  }
}

// A page that opens alert after alert: three are shown, then the page goes on
// without them; the view's going ends its script.
TEST(WebViewDialogs, APageOpeningAlertAfterAlertGetsNoMoreAndEndsWithTheView) {
  LocalPages pages;
  pages.serve(QStringLiteral("/loop"), testsupport::alertLoopPage());
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scoped(alerts);
  DialogAnswerer person(alerts, 0);
  auto* web = new platform::WebView();
  web->resize(375, 500);
  web->show();
  web->loadRequest(pages.url(QStringLiteral("/loop")));

  ASSERT_TRUE(waitUntil([&] { return pages.hits(QStringLiteral("/tick")) > 50 || person.engineBoxes > 5; }));
  EXPECT_EQ(person.engineBoxes, 0);
  EXPECT_EQ(alerts.shown.size(), 3u);
  EXPECT_EQ(person.answered, alerts.shown.size());

  delete web;
  letTimePass(500);
  const int ticks = pages.hits(QStringLiteral("/tick"));
  letTimePass(1000);
  EXPECT_EQ(pages.hits(QStringLiteral("/tick")), ticks) << "the page's script still runs";
}

// A page that opened dialog after dialog has had its last one; the page it
// goes to is another document and starts afresh. Staying in the document
// (a move within it, a move refused) keeps the rule.
TEST(WebViewDialogs, NoMoreDialogsHoldsForTheDocumentThatEarnedIt) {
  struct Case {
    const char* then;
    const char* doneTitle;
    std::vector<std::string> shown;
  };
  const std::vector<std::string> firstThree = {"first 0", "first 1", "first 2"};
  const Case cases[] = {
      {"location.href = '/next'", "next done", {"first 0", "first 1", "first 2", "next page"}},
      {"location.hash = 'more'; history.pushState(null, '', '/moved')", "first done", firstThree},
      {"location.href = 'mailto:service@example.com'", "first done", firstThree},
      {"location.href = '/refused'", "first done", firstThree},
  };
  LocalPages pages;
  pages.serve(QStringLiteral("/next"),
              QStringLiteral("<html><body><script>alert('next page'); document.title = 'next done';</script></body></html>"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.then);
    pages.serve(QStringLiteral("/first"),
                QStringLiteral("<html><body><script>"
                               "for (var i = 0; i < 6; ++i) alert('first ' + i);"
                               "%1;"
                               "setTimeout(function () { alert('first after'); document.title = 'first done'; }, 300);"
                               "</script></body></html>")
                    .arg(QString::fromUtf8(c.then)));
    platform::RecordingAlertPresenter alerts;
    platform::ScopedAlertPresenter scoped(alerts);
    DialogAnswerer person(alerts, 0);
    platform::WebView web;
    RecordingDelegate delegate;
    delegate.refuse = [](const QUrl& url) { return url.path() == QLatin1String("/refused"); };
    web.setDelegate(&delegate);
    web.loadRequest(pages.url(QStringLiteral("/first")));
    QString title;
    ASSERT_TRUE(waitUntil([&] {
      web.evaluateJavaScript(QStringLiteral("document.title"), [&](const QString& value) { title = value; });
      letTimePass(100);
      return title == QString::fromUtf8(c.doneTitle);
    }));
    EXPECT_EQ(person.engineBoxes, 0);
    EXPECT_EQ(alerts.messages(), c.shown);
  }
}

// The view goes while its page waits on a dialog (the screen was left under
// it): the dialog goes with it, and so does the page's script.
TEST(WebViewDialogs, GoingWhileThePageWaitsOnADialogEndsIt) {
  LocalPages pages;
  pages.serve(QStringLiteral("/ask"), QStringLiteral("<html><body><script>setTimeout(function () {"
                                                     "  confirm('继续？');"
                                                     "  while (true) { var r = new XMLHttpRequest();"
                                                     "    r.open('GET', '/tick', false); try { r.send(); } catch (e) {} }"
                                                     "}, 0);</script></body></html>"));
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scoped(alerts);
  QPointer<platform::WebView> web = new platform::WebView();
  web->resize(375, 500);
  web->show();
  web->loadRequest(pages.url(QStringLiteral("/ask")));

  // From inside whatever waits on the dialog, as a screen's leaving would.
  int engineBoxes = 0;
  QTimer leave;
  QObject::connect(&leave, &QTimer::timeout, [&] {
    if (testsupport::closeModalBox()) ++engineBoxes;
    if (!alerts.shown.empty() && web) delete web.data();
  });
  leave.start(100);
  ASSERT_TRUE(waitUntil([&] { return !web || engineBoxes > 0; }));
  EXPECT_EQ(engineBoxes, 0);
  ASSERT_EQ(alerts.shown.size(), 1u);
  EXPECT_EQ(alerts.dismissedTags.size(), 1u) << "the dialog goes with the view";
  letTimePass(500);
  const int ticks = pages.hits(QStringLiteral("/tick"));
  letTimePass(1000);
  EXPECT_EQ(pages.hits(QStringLiteral("/tick")), ticks) << "the page's script still runs";
  delete web.data();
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
