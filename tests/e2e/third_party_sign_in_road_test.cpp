// WeChat and QQ sign-in over real HTTP against the development service's
// world: the sign-in screen hands the sign-in to the service's page, which the
// test answers as a browser would; the return address, read raw off the wire,
// is handed to the application as the desktop hands it on. A new account
// goes on to bind a mobile number; the account bound to the sample member
// signs in. A return this run did not ask for is refused.
#include "account/LoginViewController.h"
#include "account/RegisterViewController.h"
#include "app/AppDelegate.h"
#include "outside/Clients.h"
#include "outside/SharingClient.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "support/RedirectLocation.h"
#include "support/devservice/ServedWorld.h"
#include "WorldRoadTest.h"

#include <QLineEdit>
#include <QUrlQuery>

namespace {

namespace sample = devservice::sample;

struct Platform {
  const char* name;
  platform::Button* (LoginViewController::*button)() const;
  const char* scheme;
  int regtype;
  const char* mobile;
};

const Platform kPlatforms[] = {
    {"WeChat", &LoginViewController::weixinButton, "wxdev0000000000pay", 2, "13912340001"},
    {"QQ", &LoginViewController::qqButton, "tencent1100000001", 1, "13912340002"},
};

class ThirdPartySignInRoad : public WorldRoadTest {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    served.serve(service);
    service.start();
    platform::Config config = service.clientConfig(devservice::developmentConfig());
    config.set("sharing.signInPageUrl", service.baseUrl() + "/devpay/share/signin");
    platform::Config::setCurrent(config);
    NetWork::resetForTesting();
    // The desktop sharing client, registered as start-up leaves it, its pages opened in a browser we hold.
    outside::Clients::setSharing(sharing.get());
    delegate.loadSharingConfig();
    platform::Application::shared().resetForTesting();
    platform::Application::shared().setURLOpener([](const QUrl&) { return true; });
    window.setRootViewController(nav);
    window.show();
  }
  void TearDown() override {
    WorldRoadTest::TearDown();
    platform::Application::shared().resetForTesting();
  }

  // Taps the platform's button on a fresh sign-in screen; the page it opened.
  QUrl tapSignIn(const Platform& p) {
    login = new LoginViewController();
    nav->pushViewController(login, false);
    const std::size_t before = platform::Application::shared().openedURLs().size();
    (login->*p.button)()->click();
    EXPECT_EQ(platform::Application::shared().openedURLs().size(), before + 1);
    if (platform::Application::shared().openedURLs().size() != before + 1) return {};
    const QUrl page = platform::Application::shared().openedURLs().back();
    EXPECT_EQ(page.toString(QUrl::RemoveQuery).toStdString(), service.baseUrl() + "/devpay/share/signin");
    EXPECT_EQ(QUrlQuery(page).queryItemValue(QStringLiteral("scheme")).toStdString(), p.scheme);
    return page;
  }
  // The page's button for choice, as the browser follows it.
  QUrl choose(const QUrl& page, const char* choice) {
    return testsupport::redirectLocation(service.port(), page.path().toStdString() + "/confirm?" +
                                                             page.query(QUrl::FullyEncoded).toStdString() +
                                                             "&choice=" + choice);
  }

  std::unique_ptr<outside::SharingClient> sharing = outside::makeDesktopSharingClient();
  devservice::ServedWorld served{world.store(), devservice::developmentConfig()};
  AppDelegate delegate;
  LoginViewController* login = nullptr;
};

TEST_F(ThirdPartySignInRoad, ANewAccountBindsAMobileNumberAndTheBoundOneSignsIn) {
  for (const Platform& p : kPlatforms) {
    SCOPED_TRACE(p.name);
    NetWork::getNetWork().loginOutCleanData();
    nav->popToRootViewController(false);

    const QUrl back = choose(tapSignIn(p), "new");
    EXPECT_EQ(back.scheme().toStdString(), p.scheme);
    ASSERT_TRUE(delegate.openURL(back));
    ASSERT_TRUE(waitUntil([&] { return topAs<RegisterViewController>() != nullptr; }));
    auto* binding = topAs<RegisterViewController>();
    EXPECT_EQ(binding->regtype(), p.regtype);
    EXPECT_EQ(json::intValue(binding->threeLoginDic(), "IsBinding"), 0);
    const std::string uid = binding->openUID();
    EXPECT_EQ(uid.rfind(std::string("dev-"), 0), 0u) << uid;
    EXPECT_EQ(NetWork::getNetWork().userInfoDic(), nullptr);

    // Binding a mobile number signs the new member in.
    binding->userNameTF()->setText(QString::fromLatin1(p.mobile));
    binding->yzmBtn()->click();
    ASSERT_TRUE(waitUntil([&] { return binding->countdown().running(); }));
    binding->yzmTF()->setText(QString::fromStdString(devservice::developmentConfig().value("devservice.checkCode")));
    binding->passWordTF()->setText(QStringLiteral("bind-pw-51"));
    binding->nextBtn()->click();
    ASSERT_TRUE(waitUntil([&] { return NetWork::getNetWork().userInfoDic() != nullptr; }))
        << testing::PrintToString(alerts.messages());
    EXPECT_EQ(json::stringValue(*NetWork::getNetWork().userInfoDic(), "mobileNo"), p.mobile);
    const Json bound = service.operations("1001").back();
    EXPECT_EQ(json::stringValue(bound, p.regtype == 2 ? "openId_wx" : "openId_qq"), uid);
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));

    // The sample member's account is bound already: it signs in.
    NetWork::getNetWork().loginOutCleanData();
    ASSERT_TRUE(delegate.openURL(choose(tapSignIn(p), "member")));
    ASSERT_TRUE(waitUntil([&] { return NetWork::getNetWork().userInfoDic() != nullptr; }));
    EXPECT_EQ(NetWork::getNetWork().memberId(), sample::kMemberId);
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
  }
}

TEST_F(ThirdPartySignInRoad, AReturnThisRunDidNotAskForIsRefused) {
  const Platform& p = kPlatforms[0];
  const QUrl page = tapSignIn(p);
  const QUrl genuine = choose(page, "member");
  QUrlQuery forged(genuine);
  forged.removeQueryItem(QStringLiteral("state"));
  forged.addQueryItem(QStringLiteral("state"), QStringLiteral("0123456789abcdef0123456789abcdef"));
  QUrl stale = genuine;
  stale.setQuery(forged);
  // Another platform's scheme with the right state is not the waiting sign-in's answer either.
  QUrl otherPlatform = genuine;
  otherPlatform.setScheme(QString::fromLatin1(kPlatforms[1].scheme));

  for (const QUrl& refused : {stale, otherPlatform}) EXPECT_FALSE(delegate.openURL(refused)) << refused.toString().toStdString();
  EXPECT_TRUE(service.operations("1002").empty()) << "nothing reaches the service";
  EXPECT_EQ(nav->topViewController(), login);

  ASSERT_TRUE(delegate.openURL(genuine)) << "the sign-in still waits for its own return";
  ASSERT_TRUE(waitUntil([&] { return NetWork::getNetWork().userInfoDic() != nullptr; }));
  EXPECT_EQ(service.operations("1002").size(), 1u);
  NetWork::getNetWork().loginOutCleanData();
  EXPECT_FALSE(delegate.openURL(genuine)) << "a replayed return is refused";
  EXPECT_EQ(service.operations("1002").size(), 1u);
}

TEST_F(ThirdPartySignInRoad, CancellingOnThePageSaysSoAndSendsNothing) {
  for (const Platform& p : kPlatforms) {
    SCOPED_TRACE(p.name);
    alerts.shown.clear();
    QUrl back = choose(tapSignIn(p), "cancel");
    back.setPath(QStringLiteral("/"));  // as some browsers hand it on: "<scheme>://signin/?.."
    ASSERT_TRUE(delegate.openURL(back));
    EXPECT_EQ(alerts.messages(), std::vector<std::string>{LoginViewController::kCancelled});
  }
  EXPECT_TRUE(service.operations("1002").empty());
}

}  // namespace
