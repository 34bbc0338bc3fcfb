// Draws the home screen, signed out and signed in, and the side menu, for
// people to look at.
#include "support/ScreenPictures.h"
#include "HomeTestSupport.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QDir>
#include <QFile>

using devservice::Reply;
using namespace hometest;

namespace {

class HomePictures : public HomeTest {
 protected:
  void SetUp() override {
    dir = testsupport::screensDir();
    HomeTest::SetUp();
  }
  // The banners of the development service's sample data, with its pictures.
  void showSampleBanners() {
    Json banners = Json::array();
    for (int i = 1; i <= 3; ++i)
      banners.push_back(Json{{"imgUrl", "http://127.0.0.1:1/static/banner-" + std::to_string(i) + ".jpg"},
                             {"web_url", "http://127.0.0.1:1/Frontweb/activity/newcomer.html"}});
    answer("1010", Reply::success(banners));
    // The loader asked for each picture; hand over the file as a download would.
    for (const auto& [url, done] : pending) {
      QFile file(testsupport::fixturePath("www" + url.path()));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << url.toString().toStdString();
      done(true, file.readAll());
    }
    // Decoded away from the main thread: shown once every one is.
    ASSERT_TRUE(testsupport::waitUntil([&] { return answeringPictures.pendingCount() == 0; }));
  }
  void save(const QString& name) {
    shelltest::runPendingEvents();
    ASSERT_TRUE(testsupport::savePicture(window, dir, name)) << name.toStdString();
  }

  QString dir;
  std::vector<std::pair<QUrl, std::function<void(bool, const QByteArray&)>>> pending;
  platform::ImageLoader answeringPictures{
      [this](const QUrl& url, auto done) { pending.emplace_back(url, std::move(done)); }};
  platform::ScopedImageLoader scopedAnswering{answeringPictures};
};

TEST_F(HomePictures, SignedOut) {
  open();
  showSampleBanners();
  save(QStringLiteral("home-signed-out.png"));
}

TEST_F(HomePictures, SignedIn) {
  signIn(Json{{"memberId", "10086"}, {"memberName", "张小明"}, {"isVL", "1"}});
  open();
  showSampleBanners();
  answer("1018", Reply::success(Json{{"orderMsgtotal", "2"}, {"systemMsgtotal", "1"}, {"transctionMsgtotal", "0"}}));
  save(QStringLiteral("home-signed-in.png"));
}

TEST_F(HomePictures, SideMenu) {
  open();
  showSampleBanners();
  container->showSideBarControllerWithDirection(MainViewController::kOpen);
  save(QStringLiteral("side-menu-signed-out.png"));
  signIn(Json{{"memberId", "10086"}, {"memberName", "张小明"}, {"isVL", "2"}});
  platform::NotificationCenter::defaultCenter().post("userloginApp");
  save(QStringLiteral("side-menu-signed-in.png"));
}

TEST_F(HomePictures, FirstRunHints) {
  platform::UserDefaults::standard().removeObject(MainPageViewController::kGuideShowCountKey);
  open();
  showSampleBanners();
  for (int step = 1; step <= 3; ++step) {
    save(QStringLiteral("home-first-run-hint-%1.png").arg(step));
    if (step < 3) home()->guideButton()->click();
  }
}

}  // namespace
