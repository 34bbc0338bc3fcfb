// The waybill lookup over real HTTP against the development service, without
// signing in: a parcel's barcode (a zint picture, read through the reader's
// picture road as this machine has no camera) fills the number, the service
// detects the company, the search opens the trace; the lookup opened again
// lists it in the device's history, and its row opens the trace once more.
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/BarcodeReaderController.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/ViewControllerHud.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/BaseViewController.h"
#include "shell/ScreenLinks.h"
#include "shipping/KuaidiDetailViewController.h"
#include "shipping/SearchOrderViewController.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/ZintPictures.h"
#include "support/devservice/DevService.h"
#include "support/devservice/SampleLookup.h"
#include "support/devservice/TemporaryStore.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using testsupport::waitUntil;

// A standalone fixture. The service uses only the lookup handler, and no member is signed in.
class WaybillLookupRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    service.setHandler(lookup.handlerOver());
    service.start();
    platform::Config::setCurrent(service.clientConfig(devservice::developmentConfig()));
    NetWork::resetForTesting();
    platform::UserDefaults::standard().setString("DeviceID", "0F2C7A4E-DEVICE");
    window.setRootViewController(nav);
    window.show();
  }
  void TearDown() override {
    service.stop();
    NetWork::resetForTesting();
  }
  // Pushes the lookup screen and waits until its HUD is gone, meaning the history has loaded.
  // EXPECT is used, so a failure still returns.
  SearchOrderViewController* openLookup() {
    auto* lookup = dynamic_cast<SearchOrderViewController*>(links::waybillLookup());
    EXPECT_NE(lookup, nullptr);
    nav->pushViewController(lookup, false);
    // The history has come when the overlay is gone.
    EXPECT_TRUE(waitUntil([&] { return !platform::hudShowing(*lookup); }));
    return lookup;
  }
  template <typename Screen>
  Screen* topAs() const {
    return dynamic_cast<Screen*>(nav->topViewController());
  }

  platform::ScopedInstantAnimations instant;
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  platform::ImageLoader pictures{[](const QUrl&, auto) {}};
  platform::ScopedImageLoader scopedPictures{pictures};
  devservice::TemporaryStore world;
  devservice::SampleLookup lookup{world.store()};
  devservice::DevService service{devservice::developmentConfig()};
  platform::Window window;
  platform::NavigationController* nav = new platform::NavigationController(new BaseViewController());
  // Holds the generated parcel picture. The directory is removed when the fixture is destroyed.
  QTemporaryDir dir;
};

TEST_F(WaybillLookupRoad, ScanLookUpAndReopenFromTheHistory) {
  const QString parcel = dir.filePath(QStringLiteral("parcel.png"));
  // A Code 128 barcode placed on a 1280×720 frame and saved as a PNG, for the reader to load as a
  // file.
  ASSERT_TRUE(testsupport::onFrame(testsupport::zintPicture(testsupport::kCode128, "YT9100234567812"), 1280, 720)
                  .save(parcel));

  SearchOrderViewController* lookup = openLookup();
  EXPECT_EQ(lookup->tableView()->numberOfRowsInSection(0), 0) << "a new device has no history";
  lookup->clickSaoyisao();
  platform::BarcodeReaderController* reader = lookup->readd();
  ASSERT_NE(reader, nullptr);
  // Feeds the saved picture to the reader in place of a camera frame. The number is in the field
  // right after this call.
  reader->readPictureFile(parcel);
  EXPECT_EQ(lookup->fldExpressNum()->text(), QStringLiteral("YT9100234567812"));
  // The company name arrives asynchronously, once the service has detected it from the number.
  ASSERT_TRUE(waitUntil([&] { return !lookup->fldExpressName()->text().isEmpty(); }));
  EXPECT_EQ(lookup->fldExpressName()->text(), QStringLiteral("圆通速递"));
  // Once it has read the code, the reader is no longer presented.
  EXPECT_EQ(nav->presentedViewController(), nullptr);

  lookup->clickSearch();
  ASSERT_TRUE(waitUntil([&] { return topAs<KuaidiDetailViewController>() != nullptr; }));
  auto* page = topAs<KuaidiDetailViewController>();
  EXPECT_EQ(page->labOrder()->text(), QStringLiteral("运单号：YT9100234567812"));
  EXPECT_EQ(page->labName()->text(), QStringLiteral("圆通速递"));
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 4);
  EXPECT_TRUE(alerts.messages().empty());

  nav->popToRootViewController(false);
  lookup = openLookup();
  // The search just made now appears as the single history row.
  ASSERT_TRUE(waitUntil([&] { return lookup->tableView()->numberOfRowsInSection(0) == 1; }));
  lookup->tableView()->tapRowAtIndexPath({0, 0});
  page = topAs<KuaidiDetailViewController>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitUntil([&] { return page->tableView()->numberOfRowsInSection(0) == 4; }));
  EXPECT_EQ(page->labName()->text(), QStringLiteral("圆通速递"));
  EXPECT_EQ(page->strTel(), QStringLiteral("95554"));

  const std::vector<Json> searches = service.operations("1017");
  // Exactly two 1017 searches: the first from the scan, carrying the device id as its token, and
  // the second from the history row, with an empty token and `providerType` "33".
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_EQ(searches[0]["token"], "0F2C7A4E-DEVICE");
  EXPECT_EQ(searches[1]["token"], "");
  EXPECT_EQ(searches[1]["providerType"], "33");
  // Every recorded operation lacks `memberId`, since no one signed in.
  for (const Json& op : service.operations()) EXPECT_FALSE(op.contains("memberId")) << json::dump(op);
}

}  // namespace
