// The web page screen against the development service's pages: the bar
// shows each loaded page's own title, and only http(s) addresses are loaded.
#include "ShellTestSupport.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "platform/WindowAlertPresenter.h"
#include "shell/NavHeadView.h"
#include "shell/VLWebViewController.h"
#include "support/DesktopOpener.h"
#include "support/Focus.h"
#include "support/FramedLinks.h"
#include "support/LocalPages.h"
#include "support/PageDialogs.h"
#include "support/PersonTaps.h"
#include "support/RealTimings.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/DevService.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <functional>

using namespace shelltest;

using testsupport::waitUntil;

namespace {

class WebPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service.serveFiles(testsupport::fixturePath("www").toStdString());
    service.start();
    window.setRootViewController(stack);
    window.show();
  }
  VLWebViewController* open(const QString& url, const QString& title = {}) {
    auto* web = new VLWebViewController();
    web->setWebViewURLString(url);
    if (!title.isNull()) web->setTitleString(title);
    stack->pushViewController(web, false);
    return web;
  }
  static QString barTitle(VLWebViewController* web) {
    auto* head = qobject_cast<NavHeadView*>(web->navigationItem().titleView());
    return head ? head->label()->text() : QStringLiteral("<no title view>");
  }
  QString page(const char* name) const { return QString::fromStdString(service.baseUrl()) + "/Frontweb/" + name; }

  devservice::DevService service{devservice::developmentConfig()};
  platform::Window window;
  platform::NavigationController* stack = new platform::NavigationController(new BaseViewController());
};

TEST_F(WebPageTest, TheBarTakesThePageTitleOnceLoaded) {
  VLWebViewController* web = open(page("regeditHelp"));
  EXPECT_EQ(barTitle(web), QString());
  ASSERT_TRUE(waitUntil([&] { return !web->titleString().isEmpty(); }));
  EXPECT_EQ(web->titleString(), QStringLiteral("Velko用户注册协议"));
  EXPECT_EQ(barTitle(web), QStringLiteral("Velko用户注册协议"));
}

TEST_F(WebPageTest, EveryFinishedLoadSetsTheTitleAgainEvenAnEmptyOne) {
  VLWebViewController* web = open(page("shareHelp"), QStringLiteral("分享说明"));
  EXPECT_EQ(barTitle(web), QStringLiteral("分享说明"));
  ASSERT_TRUE(waitUntil([&] { return web->titleString() == QStringLiteral("分享赚钱说明"); }));

  // A link followed inside the page.
  web->webView()->evaluateJavaScript(QStringLiteral("location.href = '/Frontweb/ordersHelp'; ''"), {});
  ASSERT_TRUE(waitUntil([&] { return web->titleString() == QStringLiteral("寄件须知"); }));
  EXPECT_EQ(barTitle(web), QStringLiteral("寄件须知"));

  web->webView()->loadRequest(QUrl(page("untitled")));
  ASSERT_TRUE(waitUntil([&] { return web->titleString().isEmpty(); }));
  EXPECT_EQ(barTitle(web), QString());
}

TEST_F(WebPageTest, OnlyHttpAddressesAreLoaded) {
  for (const char* address : {"file:///etc/hostname", "javascript:document.title='x'", "", "not an address",
                              "ftp://127.0.0.1/x"}) {
    SCOPED_TRACE(address);
    VLWebViewController* web = open(QString::fromUtf8(address), QStringLiteral("提示"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(web->webView()->url().isEmpty());
    EXPECT_FALSE(web->webView()->isLoading());
    EXPECT_EQ(barTitle(web), QStringLiteral("提示"));
  }
}

// A page the service does not have is a page all the same: what the server
// sent shows, and its document title (none for the service's plain text)
// replaces the provisional one.
TEST_F(WebPageTest, AServersErrorPageShowsWithItsOwnTitle) {
  testsupport::LocalPages pages;
  pages.serveError(QStringLiteral("/missing"), "404 Not Found", QStringLiteral("<title>页面不存在</title>没有这个页面"));
  struct Case {
    QString address;
    QString title;
    QString body;
  };
  const Case cases[] = {{page("noSuchPage"), QString(), QStringLiteral("not found")},
                        {pages.address(QStringLiteral("/missing")), QStringLiteral("页面不存在"), QStringLiteral("没有这个页面")}};
  for (const auto& [address, title, body] : cases) {
    SCOPED_TRACE(address.toStdString());
    VLWebViewController* web = open(address, QStringLiteral("帮助"));
    ASSERT_TRUE(waitUntil([&] { return barTitle(web) == title; }));
    EXPECT_EQ(web->titleString(), title);
    QString shown;
    web->webView()->evaluateJavaScript(QStringLiteral("document.body.innerText"), [&](const QString& text) { shown = text; });
    ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, body);
  }
}

// A server that hangs up without a word and one that is not there: the
// title stays the provisional one, and the view shows no error page of the
// browser engine's own.
TEST_F(WebPageTest, AFailedLoadKeepsTheProvisionalTitleAndAnEmptyView) {
  testsupport::LocalPages pages;
  pages.hangUpOn(QStringLiteral("/broken"));
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const QString refused = QStringLiteral("http://127.0.0.1:%1/page").arg(closed.serverPort());
  closed.close();
  for (const QString& address : {pages.url(QStringLiteral("/broken")).toString(), refused}) {
    SCOPED_TRACE(address.toStdString());
    VLWebViewController* web = open(address, QStringLiteral("帮助"));
    // A page that fails has no address of its own in the view. Its load ends
    // within a second or so; a busy machine starting the engine takes longer.
    testsupport::letTimePass(1500);
    EXPECT_TRUE(waitUntil([&] { return !web->webView()->isLoading(); }));
    EXPECT_EQ(barTitle(web), QStringLiteral("帮助"));
    QString shown = QStringLiteral("<no answer>");
    web->webView()->evaluateJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                       [&](const QString& text) { shown = text; });
    ASSERT_TRUE(waitUntil([&] { return shown != QStringLiteral("<no answer>"); }));
    EXPECT_FALSE(shown.contains(QStringLiteral("ERR_"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Reload"))) << shown.toStdString();
  }
}

// A page that opens alert after alert: a person closes each one shown a
// little after it shows and then taps back, touching only what lies on top
// (a modal box of the engine's own holds the whole window). At most three
// alerts come and back leaves; the page's script ends with the screen.
TEST_F(WebPageTest, BackLeavesAPageThatOpensAlertAfterAlert) {
  testsupport::RealTimings realTimings;
  platform::WindowAlertPresenter windowAlerts;
  platform::ScopedAlertPresenter scoped(windowAlerts);
  testsupport::LocalPages pages;
  pages.serve(QStringLiteral("/loop"), testsupport::alertLoopPage());
  QPointer<VLWebViewController> web = open(pages.url(QStringLiteral("/loop")).toString(), QStringLiteral("活动"));
  QPointer<platform::Button> back =
      qobject_cast<platform::Button*>(web->navigationItem().leftBarButtonItem()->customView());
  ASSERT_TRUE(back);

  int alertsClosed = 0, engineBoxes = 0, backTaps = 0;
  QElapsedTimer sinceFirstDialog, onTop;
  QPointer<platform::AlertView> seen;
  QTimer person;
  QObject::connect(&person, &QTimer::timeout, [&] {
    if (!sinceFirstDialog.isValid() && (QApplication::activeModalWidget() || !platform::AlertView::visibleAlerts().empty()))
      sinceFirstDialog.start();
    if (testsupport::closeModalBox()) {
      ++engineBoxes;
      return;
    }
    const auto alerts = platform::AlertView::visibleAlerts();
    if (!alerts.empty()) {
      if (seen != alerts.back()) {
        seen = alerts.back();
        onTop.start();
      } else if (onTop.elapsed() >= 300) {
        testsupport::tapOnScreen(window, alerts.back()->buttonWidget(0));
        ++alertsClosed;
      }
      return;
    }
    if (sinceFirstDialog.isValid() && web && back && back->isVisible() && backTaps < 12) {
      ++backTaps;
      testsupport::tapOnScreen(window, back);
    }
  });
  person.start(100);

  ASSERT_TRUE(waitUntil([&] { return !web; }, 20000)) << alertsClosed << " alerts and " << engineBoxes
                                                       << " boxes closed, back tapped " << backTaps << " times";
  EXPECT_LT(sinceFirstDialog.elapsed(), 6000);
  EXPECT_EQ(engineBoxes, 0);
  // Back may find a moment between two alerts; never more than three come.
  EXPECT_GE(alertsClosed, 1);
  EXPECT_LE(alertsClosed, 3);
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  testsupport::letTimePass(500);
  const int ticks = pages.hits(QStringLiteral("/tick"));
  testsupport::letTimePass(1000);
  EXPECT_EQ(pages.hits(QStringLiteral("/tick")), ticks) << "the page's script still runs";
}

// Links in a frame of the page and in the page itself, tapped: the screen
// lets no frame go to what is no web page, and nothing reaches the desktop's
// opener.
TEST_F(WebPageTest, NoLinkOfThePageOrItsFramesLeavesTheWeb) {
  namespace links = testsupport::framedLinks;
  testsupport::LocalPages pages;
  const QStringList addresses =
      links::outsideAddresses() << QStringLiteral("data:text/html,<title>data</title>");
  pages.serve(QStringLiteral("/page"), links::framedPage(QStringLiteral("/frame"), addresses));
  pages.serve(QStringLiteral("/frame"), links::linksPage(addresses));
  testsupport::DesktopOpener desktop({"vlk", "mailto", "smb"});
  VLWebViewController* web = open(pages.address(QStringLiteral("/page")), QStringLiteral("活动"));
  ASSERT_TRUE(waitUntil([&] { return web->titleString() == QStringLiteral("framed"); }));
  auto evaluate = [&](const QString& script) {
    QString out = QStringLiteral("<no answer>");
    web->webView()->evaluateJavaScript(script, [&](const QString& value) { out = value; });
    waitUntil([&] { return out != QStringLiteral("<no answer>"); });
    return out;
  };
  int taps = 0;
  for (const links::Frame frame : {links::Frame::Sub, links::Frame::Main}) {
    for (int i = 0; i < addresses.size(); ++i) {
      SCOPED_TRACE((frame == links::Frame::Sub ? "in the frame: " : "in the page: ") + addresses[i].toStdString());
      links::tap(*web->webView(), frame, i);
      ++taps;
      ASSERT_TRUE(waitUntil([&] { return evaluate(QStringLiteral("String(taps)")) == QString::number(taps); }, 5000));
      testsupport::letTimePass(500);
      EXPECT_TRUE(desktop.opened.isEmpty()) << desktop.opened.value(0).toString().toStdString();
      desktop.opened.clear();
    }
  }
  EXPECT_EQ(evaluate(QStringLiteral("document.title + ' ' + frames[0].document.title")), QStringLiteral("framed links"));
  EXPECT_EQ(barTitle(web), QStringLiteral("framed"));
}

// A page's prompt: the member types the answer in the alert's field, and the
// page gets it. The page's script waits on the alert (the program running
// meanwhile), so the person acts from the event loop, as a person's taps come.
TEST_F(WebPageTest, APagesPromptTakesTheMembersAnswer) {
  platform::WindowAlertPresenter windowAlerts;
  platform::ScopedAlertPresenter scoped(windowAlerts);
  ASSERT_TRUE(testsupport::activate(window));
  testsupport::LocalPages pages;
  pages.serve(QStringLiteral("/ask"),
              QStringLiteral("<html><body><script>document.title = prompt('收件人姓名', '张三');</script></body></html>"));
  VLWebViewController* web = open(pages.address(QStringLiteral("/ask")), QStringLiteral("活动"));
  QString title, message, offered = QStringLiteral("<no field>");
  QTimer person;
  QObject::connect(&person, &QTimer::timeout, [&] {
    const auto alerts = platform::AlertView::visibleAlerts();
    if (alerts.empty()) return;
    person.stop();
    platform::AlertView* alert = alerts.back();
    title = alert->title();
    message = alert->message();
    if (auto* field = alert->widget()->findChild<QLineEdit*>()) {
      offered = field->text();
      testsupport::typeText(QStringLiteral("李四"));
    }
    testsupport::tapOnScreen(window, alert->buttonWidget(1));
  });
  person.start(200);
  ASSERT_TRUE(waitUntil([&] { return !person.isActive() && web->titleString() != QStringLiteral("活动"); }));
  EXPECT_EQ(title, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(message, QStringLiteral("收件人姓名"));
  EXPECT_EQ(offered, QStringLiteral("张三"));
  EXPECT_EQ(barTitle(web), QStringLiteral("李四"));
}

}  // namespace
