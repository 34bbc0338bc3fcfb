// Draws the shell screens (the guide, the root container) for people to look at.
#include "support/ScreenPictures.h"
#include "ShellTestSupport.h"
#include "platform/AppStyle.h"
#include "platform/UserDefaults.h"
#include "shell/GuideViewController.h"
#include "shell/MainViewController.h"

#include <QApplication>
#include <QDir>

using namespace shelltest;

namespace {

// Each test builds a window and saves one or more pictures of it into the directory that
// screensDir gives.
class ShellScreens : public ShellTest {
 protected:
  void SetUp() override {
    dir = testsupport::screensDir();
  }
  void save(platform::Window& window, const QString& name) {
    // Events queued by show and by earlier steps are handled first, so the saved picture shows
    // what the window has settled on.
    runPendingEvents();
    ASSERT_TRUE(testsupport::savePicture(window, dir, name)) << name.toStdString();
  }
  QString dir;
};

TEST_F(ShellScreens, Guide) {
  platform::Window window;
  window.setRootViewController(new GuideViewController());
  window.show();
  save(window, QStringLiteral("guide-page-1.png"));
}

TEST_F(ShellScreens, RootContainer) {
  FakeApplicationDelegate delegate;
  // The stored count is set before the container is created, so the container finds the value
  // already there.
  platform::UserDefaults::standard().setInteger(MainPageViewController::kGuideShowCountKey, 1);
  platform::Window window;
  auto* container = new MainViewController();
  delegate.root = container;
  window.setRootViewController(container);
  window.show();
  save(window, QStringLiteral("root-menu-closed.png"));
  // The same window is saved a second time, after the side menu has been opened.
  container->showSideBarControllerWithDirection(MainViewController::kOpen);
  save(window, QStringLiteral("root-menu-open.png"));
}

}  // namespace
