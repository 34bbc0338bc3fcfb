// Draws the sign-in screen showing one of its checks' alerts, for people to
// look at.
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
