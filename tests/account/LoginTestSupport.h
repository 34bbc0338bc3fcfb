#pragma once
// The sign-in screen on a navigation stack, against the development service
// over HTTP, with the outside-service doubles and a recorder of alerts and of
// "userloginApp".
#include "account/LoginViewController.h"
#include "outside/FakeClients.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Animator.h"
#include "platform/Config.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHud.h"
#include "platform/ViewControllerHud.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/DevService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>

#include <functional>

namespace logintest {

class LoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    service.start();
    platform::Config::setCurrent(service.clientConfig(devservice::developmentConfig()));
    NetWork::resetForTesting();
    platform::NotificationCenter::defaultCenter().addObserver(&observer, "userloginApp",
                                                              [this](const platform::Notification&) { ++announced; });
    // An opaque bar, as on the application's stack.
    stack->navigationBar()->setTranslucent(false);
    window.setRootViewController(stack);
    window.show();
    stack->pushViewController(login, false);
    runPendingEvents();
  }
  void TearDown() override {
    service.stop();
    NetWork::resetForTesting();
  }
  // A test that never showed the screens (a skipped picture test) frees them here.
  ~LoginTest() override {
    if (login && !login->parent()) delete login;
    if (!stack->parent()) delete stack;
  }

  static void runPendingEvents() { testsupport::runPendingEvents(); }
  static bool waitUntil(const std::function<bool()>& done) { return testsupport::waitUntilSettled(done); }
  // Types into the fields and taps the sign-in button.
  void signIn(const QString& account, const QString& password) {
    login->userNameTF()->setText(account);
    login->passWordTF()->setText(password);
    login->loginButton()->click();
  }
  // Waits until the request under way has ended, one way or the other (the
  // progress overlay goes in both).
  bool settled() { return waitUntil([&] { return !hudShowing(); }); }
  bool stillOnSignIn() const { return stack->topViewController() == login; }
  bool hudShowing() const { return login && platform::hudShowing(*login); }
  std::vector<std::string> alertTexts() const { return alerts.messages(); }

  platform::ScopedInstantAnimations instant;
  platform::ManualScheduler clock;
  platform::ScopedScheduler scopedClock{clock};
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  outside::ScopedFakeClients clients;
  devservice::DevService service{devservice::developmentConfig()};
  QObject observer;
  int announced = 0;
  platform::Window window;
  platform::NavigationController* stack = new platform::NavigationController(new BaseViewController());
  QPointer<LoginViewController> login = new LoginViewController();
};

}  // namespace logintest
