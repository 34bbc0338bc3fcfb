// The web page screen against the development service's pages: the bar
// shows each loaded page's own title, and only http(s) addresses are loaded.
#include "ShellTestSupport.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "shell/NavHeadView.h"
#include "shell/VLWebViewController.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/DevService.h"

#include <QLabel>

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

TEST_F(WebPageTest, AFailedLoadKeepsTheProvisionalTitle) {
  VLWebViewController* web = open(page("noSuchPage"), QStringLiteral("帮助"));
  ASSERT_TRUE(waitUntil([&] { return !web->webView()->isLoading() && !web->webView()->url().isEmpty(); }));
  QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
  EXPECT_EQ(barTitle(web), QStringLiteral("帮助"));
}

}  // namespace
