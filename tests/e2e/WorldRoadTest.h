#pragma once
// What the end-to-end roads over the development service's world share: the
// service over a temporary store (address book and shipment road) on a free
// port, the application pointed at it, a window with a navigation stack whose
// root stands for the home screen, alerts recorded, pictures never fetched,
// outside clients faked and instant animations.
#include "outside/FakeClients.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Config.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/BaseViewController.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/DevService.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/SampleShipping.h"
#include "support/devservice/TemporaryStore.h"

#include <gtest/gtest.h>

class WorldRoadTest : public ::testing::Test {
 protected:
  // Starts the service and points the application at it; a test's SetUp
  // loads its fixtures first.
  void serve() {
    service.setHandler(road.handlerOver(book.handler()));
    service.start();
    platform::Config::setCurrent(service.clientConfig(devservice::developmentConfig()));
    NetWork::resetForTesting();
    nav->navigationBar()->setTranslucent(false);  // as the root container has it
    window.setRootViewController(nav);
    window.show();
  }
  void TearDown() override {
    service.stop();
    NetWork::resetForTesting();
  }

  static bool waitUntil(const std::function<bool()>& done) { return testsupport::waitUntil(done, 10000); }
  template <typename Screen>
  Screen* topAs() const {
    return dynamic_cast<Screen*>(nav->topViewController());
  }

  platform::ScopedInstantAnimations instant;
  outside::ScopedFakeClients outsideClients;
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  platform::ImageLoader pictures{[](const QUrl&, auto) {}};
  platform::ScopedImageLoader scopedPictures{pictures};
  devservice::TemporaryStore world;
  devservice::SampleShipping book{world.store()};
  devservice::SampleRoad road{world.store()};
  devservice::DevService service{devservice::developmentConfig()};
  platform::Window window;
  BaseViewController* home = new BaseViewController();
  platform::NavigationController* nav = new platform::NavigationController(home);
};
