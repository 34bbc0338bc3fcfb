// Saves a picture of the sign-in screen showing one of its checks' alerts,
// for people to look at. Runs only when VELKO_SCREENS_DIR names the folder.
#include "support/ScreenPictures.h"
#include "LoginTestSupport.h"
#include "platform/AppStyle.h"
#include "platform/WindowAlertPresenter.h"

#include <QApplication>
#include <QDir>

using namespace logintest;

namespace {

class LoginPictures : public LoginTest {
 protected:
  void SetUp() override {
    dir = testsupport::screensDir();
    if (dir.isEmpty()) GTEST_SKIP() << "set VELKO_SCREENS_DIR to save the screens";
    LoginTest::SetUp();
  }
  QString dir;
  platform::WindowAlertPresenter drawn;
};

TEST_F(LoginPictures, ValidationAlert) {
  platform::ScopedAlertPresenter inWindow(drawn);
  signIn(QStringLiteral("13800138000"), QString());
  runPendingEvents();
  ASSERT_TRUE(testsupport::savePicture(window, dir, QStringLiteral("login-alert.png")));
}

}  // namespace
