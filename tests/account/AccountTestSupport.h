#pragma once
// The account screens on a navigation stack, against the development service
// over HTTP with scripted replies, a signed-in sample member, the outside
// doubles, a manual clock and a recorder of alerts.
#include "outside/FakeClients.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Config.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/ViewControllerHud.h"
#include "platform/Scheduler.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/BaseViewController.h"
#include "support/PersonTaps.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/DevService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace accounttest {

using devservice::Reply;

inline Json sampleMember() {
  return Json{{"memberId", "10086"}, {"hx_userId", "vlk13800138000"}, {"hx_userPwd", "im-pw-1"},
              {"memberName", "小维"},   {"imgUrl", ""},                  {"mobileNo", "13800138000"},
              {"sex", "1"}};
}

class AccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    service.start();
    platform::Config::setCurrent(service.clientConfig(devservice::developmentConfig()));
    NetWork::resetForTesting();
    stack->navigationBar()->setTranslucent(false);
    window.setRootViewController(stack);
    window.show();
  }
  void TearDown() override {
    // A request a screen sent just before the test ended is answered by this
    // service, not refused by a stopped one while the next test runs.
    testsupport::waitUntilRequestsEnded();
    service.stop();
    NetWork::resetForTesting();
  }
  void signIn(Json record = sampleMember()) { NetWork::getNetWork().setUserInfoDic(std::move(record)); }

  template <typename Screen>
  Screen* open(Screen* screen) {
    stack->pushViewController(screen, false);
    runPendingEvents();
    return screen;
  }
  static void runPendingEvents() { testsupport::runPendingEvents(); }
  static bool waitUntil(const std::function<bool()>& done) { return testsupport::waitUntilSettled(done); }
  // Waits for the operations of businessType to reach count.
  bool received(const std::string& businessType, std::size_t count = 1) {
    return waitUntil([&] { return service.operations(businessType).size() >= count; });
  }
  // Lets a request under way end (its reply arrives and is handled).
  void settle() {
    const std::size_t before = alerts.shown.size();
    waitUntil([&] { return alerts.shown.size() > before; });
  }

  platform::ScopedInstantAnimations instant;
  platform::ManualScheduler clock;
  platform::ScopedScheduler scopedClock{clock};
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  platform::ImageLoader pictures{[](const QUrl&, auto) {}};
  platform::ScopedImageLoader scopedPictures{pictures};
  outside::ScopedFakeClients clients;
  devservice::DevService service{devservice::developmentConfig()};
  platform::Window window;
  BaseViewController* home = new BaseViewController();
  platform::NavigationController* stack = new platform::NavigationController(home);
};

}  // namespace accounttest
