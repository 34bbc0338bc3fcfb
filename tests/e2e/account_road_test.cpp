// A new member's account road over real HTTP against the development
// service's world: registering with the development check code, signing out
// in settings, recovering the password, signing in with the new one, and
// changing the nickname on the profile screen while the side menu's header
// follows. No password, check code or
// chat password reaches a log line on the way.
#include "account/LoginViewController.h"
#include "account/ModifyViewController.h"
#include "account/RegisterViewController.h"
#include "account/SysSettingViewController.h"
#include "account/UserInfoViewController.h"
#include "account/AccountForms.h"
#include "platform/Button.h"
#include "platform/NotificationCenter.h"
#include "platform/Scheduler.h"
#include "shell/LeftPageViewController.h"
#include "shell/ScreenLinks.h"
#include "support/LogCapture.h"
#include "support/devservice/ServedWorld.h"
#include "WorldRoadTest.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Two distinct passwords let the test show that after recovery the first one is refused and the
// second one is accepted.
constexpr const char* kMobile = "13912345678";
constexpr const char* kFirstPassword = "first-pw-71";
constexpr const char* kSecondPassword = "second-pw-93";

// The fixture builds on WorldRoadTest but installs the world through ServedWorld rather than
// serve(). It also records every userloginApp and userlogoutApp notification in posted.
class AccountRoad : public WorldRoadTest {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    // The world's handling is put on the service before it starts, so the very first request is
    // already answered from the store.
    served.serve(service);
    service.start();
    platform::Config::setCurrent(service.clientConfig(devservice::developmentConfig()));
    NetWork::resetForTesting();
    window.setRootViewController(nav);
    window.show();
    // observer only serves as the registration owner for the two notification names. Each post
    // appends its name to posted, in order.
    for (const char* name : {"userloginApp", "userlogoutApp"})
      platform::NotificationCenter::defaultCenter().addObserver(
          &observer, name, [this](const platform::Notification& n) { posted.push_back(n.name); });
  }

  // The screen is pushed without animation, and the top is returned cast to Screen. The result is
  // nullptr if something else ended up on top.
  template <typename Screen>
  Screen* open(platform::ViewController* screen) {
    nav->pushViewController(screen, false);
    return topAs<Screen>();
  }
  // This polls until the exact text is among the recorded alerts. It returns false when the wait
  // times out.
  bool alerted(const std::string& text) {
    return waitUntil([&] {
      const auto m = alerts.messages();
      return std::find(m.begin(), m.end(), text) != m.end();
    });
  }
  // Asks for a check code and fills the form with the development code.
  void fillWithCode(RegisterViewController* form, const char* password) {
    form->userNameTF()->setText(QString::fromLatin1(kMobile));
    form->yzmBtn()->click();
    ASSERT_TRUE(waitUntil([&] { return form->countdown().running(); })) << testing::PrintToString(alerts.messages());
    // The code typed in is the one the development config names under devservice.checkCode.
    form->yzmTF()->setText(QString::fromStdString(devservice::developmentConfig().value("devservice.checkCode")));
    form->passWordTF()->setText(QString::fromLatin1(password));
  }

  platform::ManualScheduler clock;
  platform::ScopedScheduler scopedClock{clock};
  // served is built on the same store as world, so the member that registration creates can be
  // read back through world.store().
  devservice::ServedWorld served{world.store(), devservice::developmentConfig()};
  QObject observer;
  std::vector<std::string> posted;
};

TEST_F(AccountRoad, RegisterSignOutRecoverSignInAndRename) {
  // Capture starts here, so the secret checks at the end cover the whole road.
  testsupport::LogCapture log;

  auto* form = open<RegisterViewController>(links::registration(0));
  fillWithCode(form, kFirstPassword);
  form->nextBtn()->click();
  // A successful registration pops back to home and leaves the new member signed in.
  ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
  ASSERT_NE(NetWork::getNetWork().userInfoDic(), nullptr);
  const Json registered = *NetWork::getNetWork().userInfoDic();
  EXPECT_EQ(json::stringValue(registered, "mobileNo"), kMobile);
  // The chat client must have had exactly one registration, and it must be logged in as the chat
  // id that the reply carried.
  ASSERT_EQ(outsideClients.im.registerCalls.size(), 1u);
  EXPECT_EQ(outsideClients.im.loggedInUser, json::stringValue(registered, "hx_userId"));
  EXPECT_EQ(posted, std::vector<std::string>{"userloginApp"});

  auto* settings = open<SysSettingViewController>(links::settings());
  settings->loginOutButton()->click();
  ASSERT_TRUE(waitUntil([&] { return NetWork::getNetWork().userInfoDic() == nullptr; }));
  EXPECT_EQ(outsideClients.im.logoutCalls.size(), 1u) << "the chat session ends with the member's";
  EXPECT_TRUE(outsideClients.im.loggedInUser.empty());
  EXPECT_EQ(posted.back(), "userlogoutApp");
  ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));

  // The same screen class, opened through another link, serves recovery here. The test expects the
  // kRecovered alert and nobody signed in.
  auto* recovery = open<RegisterViewController>(links::registration(3));
  fillWithCode(recovery, kSecondPassword);
  recovery->nextBtn()->click();
  ASSERT_TRUE(alerted(RegisterViewController::kRecovered));
  EXPECT_EQ(NetWork::getNetWork().userInfoDic(), nullptr) << "recovery signs nobody in";

  auto* login = open<LoginViewController>(new LoginViewController());
  login->userNameTF()->setText(QString::fromLatin1(kMobile));
  login->passWordTF()->setText(QString::fromLatin1(kFirstPassword));
  login->loginButton()->click();
  // The first password must now be refused with the wrong-password alert, which shows that
  // recovery replaced it in the store.
  ASSERT_TRUE(alerted("账号或密码错误")) << "the old password is gone";
  login->passWordTF()->setText(QString::fromLatin1(kSecondPassword));
  login->loginButton()->click();
  ASSERT_TRUE(waitUntil([&] { return NetWork::getNetWork().userInfoDic() != nullptr; }));
  ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));

  // The side menu, as the home screen keeps it beside the stack.
  LeftPageViewController menu;
  // Calling view() builds the menu's view so its label exists. It must already show the member's
  // current name before the rename.
  menu.view();
  EXPECT_EQ(menu.telLabel()->text().toStdString(), json::stringValue(*NetWork::getNetWork().userInfoDic(), "memberName"));

  auto* profile = open<UserInfoViewController>(links::profile());
  EXPECT_EQ(profile->telLabel()->text(), QString::fromLatin1(kMobile));
  profile->nickNameRow()->click();
  auto* rename = topAs<ModifyViewController>();
  ASSERT_NE(rename, nullptr);
  rename->nickNameTF()->setText(QStringLiteral("寄件人Li"));
  // The count is taken before sending so the check below sees exactly one new notification caused
  // by the rename.
  const std::size_t announcedBefore = posted.size();
  rename->sendButton()->click();
  ASSERT_TRUE(alerted(ModifyViewController::kChanged));
  ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == profile; }));
  EXPECT_EQ(profile->nickNameLabel()->text(), QStringLiteral("寄件人Li"));
  EXPECT_EQ(json::stringValue(*NetWork::getNetWork().userInfoDic(), "memberName"), "寄件人Li");
  EXPECT_EQ(menu.telLabel()->text(), QStringLiteral("寄件人Li")) << "the side menu's header follows";
  EXPECT_EQ(posted.size(), announcedBefore + 1);
  // The rename is announced again as userloginApp, not as a separate notification name.
  EXPECT_EQ(posted.back(), "userloginApp");
  const std::string memberId = NetWork::getNetWork().memberId();
  // The new name must also be written to the member's record in the store, not just kept in the
  // app.
  EXPECT_EQ(json::stringValue(*world.store().members().record(memberId), "memberName"), "寄件人Li");

  // The chat password checked here is the one from the registration reply, since it is never typed
  // in.
  for (const std::string& secret : {std::string(kFirstPassword), std::string(kSecondPassword),
                                    json::stringValue(registered, "hx_userPwd")})
    EXPECT_FALSE(log.contains(QString::fromStdString(secret))) << secret;
  EXPECT_FALSE(log.contains(QStringLiteral("\"checkCode\":\"1"))) << "check codes are masked";
}

}  // namespace
