#pragma once
// What the shipping list tests share: a window with a navigation stack whose
// root stands for the screen that opened the list, a signed-in member, the
// service answered in-process (ScriptedTransport), alerts recorded, pictures
// never fetched, instant animations and a manual clock.
#include "support/ScreenPictures.h"
#include "platform/AlertPresenter.h"
#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/AppStyle.h"
#include "platform/Config.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHud.h"
#include "platform/ViewControllerHud.h"
#include "platform/Scheduler.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/BaseViewController.h"
#include "support/PersonTaps.h"
#include "support/TestHome.h"
#include "support/devservice/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <map>

namespace liststest {

using devservice::Reply;

// Everything posted under some names, as each of two observers heard it.
class Heard {
 public:
  explicit Heard(std::initializer_list<const char*> names) {
    for (const char* name : names)
      for (QObject* who : {&first, &second})
        platform::NotificationCenter::defaultCenter().addObserver(who, name, [this, who](const platform::Notification& n) {
          (who == &first ? byFirst : bySecond).push_back(n);
        });
  }
  QObject first, second;
  std::vector<platform::Notification> byFirst, bySecond;
};

class ListScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    platform::Config::setCurrent(devservice::developmentConfig());
    NetWork::resetForTesting();
    NetWork::getNetWork().setUserInfoDic(Json{{"memberId", "10086"}, {"memberName", "张小明"}});
    nav->navigationBar()->setTranslucent(false);  // as the root container has it
    window.setRootViewController(nav);
    window.show();
  }
  void TearDown() override {
    for (auto* alert : platform::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    NetWork::resetForTesting();
  }
  // A test that never showed the stack (a skipped picture test) frees it here.
  ~ListScreenTest() override {
    if (!nav->parent()) delete nav;
  }

  // Pushes screen over the opener, as its opener would.
  template <typename Screen>
  Screen* open(Screen* screen) {
    nav->pushViewController(screen, false);
    return screen;
  }
  platform::ViewController* top() const { return nav->topViewController(); }
  static bool hudShowing(const platform::ViewController* screen) { return platform::hudShowing(*screen); }
  void tapOnScreen(QWidget* target) { testsupport::tapOnScreen(window, target); }
  static void runPendingEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  platform::ScopedInstantAnimations instant;
  platform::ManualScheduler clock;
  platform::ScopedScheduler scopedClock{clock};
  devservice::ScriptedTransport service;
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  platform::ImageLoader pictures{[](const QUrl&, auto) {}};
  platform::ScopedImageLoader scopedPictures{pictures};
  platform::Window window;
  BaseViewController* opener = new BaseViewController();
  platform::NavigationController* nav = new platform::NavigationController(opener);
};

// Draws screens for people to look at into the screens folder (the drawing
// programs' fixtures).
class ListPicturesTest : public ListScreenTest {
 protected:
  void SetUp() override {
    dir = testsupport::screensDir();
    ListScreenTest::SetUp();
  }
  void save(const QString& name) {
    runPendingEvents();
    ASSERT_TRUE(testsupport::savePicture(window, dir, name)) << name.toStdString();
  }
  QString dir;
};

}  // namespace liststest
