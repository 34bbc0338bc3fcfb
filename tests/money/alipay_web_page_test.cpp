// The Alipay web page screen against the development service's pages: the
// address panel over the window, the address remembered and loaded again,
// and a page that carries an Alipay order handed to the Alipay client, whose
// result page is loaded after it.
#include "money/APWebViewController.h"
#include "outside/FakeClients.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "shell/BaseViewController.h"
#include "support/ScreenPictures.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/DevService.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using testsupport::waitUntil;

namespace {

class AlipayWebPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    service.serveFiles(testsupport::fixturePath("www").toStdString());
    service.start();
    window.setRootViewController(stack);
    window.show();
  }
  APWebViewController* open() {
    auto* web = new APWebViewController();
    stack->pushViewController(web, false);
    return web;
  }
  QString page(const char* name) const { return QString::fromStdString(service.baseUrl()) + "/Frontweb/" + name; }
  static QString remembered() {
    return QString::fromStdString(
        platform::UserDefaults::standard().stringForKey(APWebViewController::kUrlKey).value_or("<none>"));
  }
  static bool shows(APWebViewController* web, const QString& url) {
    return web->webView()->url() == QUrl(url) && !web->webView()->isLoading();
  }
  // Whether the view still shows the page after the time a page of the
  // service takes to load. (A navigation the page was refused keeps the view
  // loading for some moments, so the loading flag says nothing here.)
  static bool staysOn(APWebViewController* web, const QString& url) {
    return !waitUntil([&] { return web->webView()->url() != QUrl(url); }, 1500);
  }

  outside::ScopedFakeClients clients;
  devservice::DevService service{devservice::developmentConfig()};
  platform::Window window;
  platform::NavigationController* stack = new platform::NavigationController(new BaseViewController());
};

TEST_F(AlipayWebPageTest, TheTypedAddressIsLoadedAndRemembered) {
  APWebViewController* web = open();
  testsupport::runPendingEvents();
  EXPECT_TRUE(web->webView()->url().isEmpty()) << "nothing remembered, nothing loaded";
  ASSERT_NE(web->navigationItem().rightBarButtonItem(), nullptr);

  web->onOpenUrlInput();
  ASSERT_NE(web->maskView(), nullptr);
  EXPECT_EQ(web->maskView()->parentWidget(), &window);
  EXPECT_EQ(web->maskView()->geometry(), QRect(0, 0, 375, 667));
  EXPECT_EQ(web->urlInputView()->parentWidget(), &window);
  EXPECT_EQ(web->urlInputView()->geometry(), QRect(37, 84, 300, 105));
  EXPECT_EQ(web->urlInput()->geometry(), QRect(10, 15, 280, 30));
  EXPECT_EQ(web->goButton()->geometry(), QRect(230, 60, 60, 30));
  EXPECT_EQ(web->urlInput()->text(), QString());

  // Typed without a scheme: "http://" goes in front.
  const QString address = page("ordersHelp").mid(QStringLiteral("http://").size());
  web->urlInput()->setText(address);
  web->goButton()->click();
  EXPECT_EQ(web->maskView(), nullptr);
  EXPECT_EQ(web->urlInputView(), nullptr);
  EXPECT_EQ(remembered(), page("ordersHelp"));
  ASSERT_TRUE(waitUntil([&] { return shows(web, page("ordersHelp")); }));

  // The panel comes back with the address; an emptied one closes it and changes nothing.
  web->onOpenUrlInput();
  EXPECT_EQ(web->urlInput()->text(), page("ordersHelp"));
  web->urlInput()->clear();
  web->goButton()->click();
  EXPECT_EQ(web->urlInputView(), nullptr);
  EXPECT_EQ(remembered(), page("ordersHelp"));

  // The next screen opens on the remembered page; an open panel goes with its screen.
  stack->popViewController(false);
  APWebViewController* again = open();
  ASSERT_TRUE(waitUntil([&] { return shows(again, page("ordersHelp")); }));
  again->onOpenUrlInput();
  QPointer<QWidget> panel = again->urlInputView();
  stack->popViewController(false);
  testsupport::runPendingEvents();
  EXPECT_EQ(panel, nullptr);
}

TEST_F(AlipayWebPageTest, APageWithAnOrderIsPaidByAlipayInstead) {
  APWebViewController* web = open();
  web->loadWithUrlStr(page("ordersHelp"));
  ASSERT_TRUE(waitUntil([&] { return shows(web, page("ordersHelp")); }));

  clients.alipay.pageOrders[page("memberBuyHelp")] = "order_no=VL42&total_fee=18.00";
  web->loadWithUrlStr(page("memberBuyHelp"));
  ASSERT_TRUE(waitUntil([&] { return !clients.alipay.pagePayCalls.empty(); }));
  EXPECT_EQ(clients.alipay.pagePayCalls[0].orderString, "order_no=VL42&total_fee=18.00");
  EXPECT_EQ(clients.alipay.pagePayCalls[0].fromScheme, "alisdkdemo");
  EXPECT_TRUE(staysOn(web, page("ordersHelp"))) << "the order's page is not loaded";

  // A result that does not ask for its page leaves the page; one that does loads it.
  ASSERT_TRUE(clients.alipay.completeLatestPagePayment(
      Json{{"resultCode", "6001"}, {"isProcessUrlPay", false}, {"returnUrl", page("expressSfHelp").toStdString()}}));
  EXPECT_TRUE(staysOn(web, page("ordersHelp")));
  ASSERT_TRUE(clients.alipay.completeLatestPagePayment(
      Json{{"resultCode", "9000"}, {"isProcessUrlPay", true}, {"returnUrl", page("expressSfHelp").toStdString()}}));
  ASSERT_TRUE(waitUntil([&] { return shows(web, page("expressSfHelp")); }));

  // A result naming no web address loads nothing; one arriving after the screen is harmless.
  ASSERT_TRUE(clients.alipay.completeLatestPagePayment(
      Json{{"isProcessUrlPay", true}, {"returnUrl", "file:///etc/hostname"}}));
  testsupport::runPendingEvents();
  EXPECT_TRUE(shows(web, page("expressSfHelp")));
  stack->popViewController(false);
  testsupport::runPendingEvents();
  EXPECT_TRUE(clients.alipay.completeLatestPagePayment(
      Json{{"isProcessUrlPay", true}, {"returnUrl", page("ordersHelp").toStdString()}}));
  testsupport::runPendingEvents();
}

// A picture of the address panel over a page, for people to look at.
TEST_F(AlipayWebPageTest, Picture) {
  const QString dir = testsupport::screensDir();
  if (dir.isEmpty()) GTEST_SKIP() << "set VELKO_SCREENS_DIR to save the screens";
  platform::UserDefaults::standard().setString(APWebViewController::kUrlKey, page("ordersHelp").toStdString());
  APWebViewController* web = open();
  ASSERT_TRUE(waitUntil([&] { return shows(web, page("ordersHelp")); }));
  waitUntil([] { return false; }, 500);  // the page drawn
  web->onOpenUrlInput();
  testsupport::runPendingEvents();
  ASSERT_TRUE(testsupport::savePicture(window, dir, QStringLiteral("alipay-web-page.png")));
}

}  // namespace
