// Draws the registration, profile, settings and about screens for people to
// look at.
#include "AccountTestSupport.h"
#include "account/AboutVLViewController.h"
#include "account/FeedBackViewController.h"
#include "account/RegisterViewController.h"
#include "account/SysSettingViewController.h"
#include "account/UseAgreementViewController.h"
#include "account/UserInfoViewController.h"
#include "support/ScreenPictures.h"

#include <QLineEdit>

using namespace accounttest;

namespace {

// A picture fixture that saves each screen of the account flow into the screens directory.
class AccountPictures : public AccountTest {
 protected:
  void SetUp() override {
    // The pictures directory is taken before the base fixture's setup runs.
    dir = testsupport::screensDir();
    AccountTest::SetUp();
  }
  bool save(const QString& name) {
    // Pending events are run first, so the last push or text change is laid out before the window
    // is captured; a failed save returns false and ASSERT_TRUE ends the test.
    runPendingEvents();
    return testsupport::savePicture(window, dir, name);
  }
  QString dir;
};

TEST_F(AccountPictures, Screens) {
  auto* registration = open(new RegisterViewController());
  registration->userNameTF()->setText(QStringLiteral("13900000001"));
  ASSERT_TRUE(save(QStringLiteral("account-registration.png")));
  // Each screen is popped back to home before the next one opens, so the window shows it alone on
  // top.
  stack->popToRootViewController(false);
  auto* recovery = new RegisterViewController();
  // The same screen, set to regtype 3, is saved as the recovery picture.
  recovery->setRegtype(3);
  open(recovery);
  ASSERT_TRUE(save(QStringLiteral("account-recovery.png")));
  stack->popToRootViewController(false);

  // The sample member record is placed on NetWork before the profile screen opens.
  signIn();
  open(new UserInfoViewController());
  ASSERT_TRUE(save(QStringLiteral("account-profile.png")));
  stack->popToRootViewController(false);
  open(new SysSettingViewController());
  ASSERT_TRUE(save(QStringLiteral("account-settings.png")));
  open(new FeedBackViewController());
  ASSERT_TRUE(save(QStringLiteral("account-feedback.png")));
  // Feedback was pushed above settings, so both are popped here.
  stack->popToRootViewController(false);

  // The reply is scripted before the about screen opens, so the request that screen sends is
  // answered with this record.
  service.script("1011", Reply::success(Json{
                             {"appDescribe", "Velko 是一款寄快递、查快递的手机应用：在线下单，快递员上门取件，随时查看物流进度。"},
                             {"wxCount", "velko_kuaidi"},
                             {"serviceTel", "400-820-8820"}}));
  auto* about = open(new AboutVLViewController());
  // The test waits until the reply has been handled and dic holds an object, so the picture shows
  // the filled-in text.
  ASSERT_TRUE(waitUntil([&] { return about->dic().is_object(); }));
  ASSERT_TRUE(save(QStringLiteral("account-about.png")));
  open(new UseAgreementViewController());
  ASSERT_TRUE(save(QStringLiteral("account-manual.png")));
}

}  // namespace
