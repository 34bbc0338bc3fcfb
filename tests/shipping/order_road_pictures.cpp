// Saves pictures of the shipment road (the form filled in, the order-placed
// page, the order detail in three states) for people to look at.
#include "support/ScreenPictures.h"
#include "ListScreenTest.h"
#include "platform/AppStyle.h"
#include "platform/NavigationBar.h"
#include "platform/UserDefaults.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/SuccessViewController.h"
#include "shipping/WriteKuaiViewController.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/TemporaryStore.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>

using namespace liststest;

namespace {

// Fixture that plays one whole shipment through the sample road and saves a picture at each stop;
// dir is set before the base SetUp runs, and the detail screens' guide counters are preset so no
// guide covers them.
class OrderRoadScreens : public ListScreenTest {
 protected:
  void SetUp() override {
    dir = testsupport::screensDir();
    ListScreenTest::SetUp();
    // As on the application's main stack: screens start below the bar.
    nav->navigationBar()->setTranslucent(false);
    // The first-use guides have their own pictures.
    for (const char* key : {DetailOrderViewController::kGuideCountKey, DetailOrderViewController::kDoneGuideCountKey})
      platform::UserDefaults::standard().setInteger(key, 3);
  }
  // Every pending request gets the sample road's handler as its reply, so each screen is filled
  // before its picture is taken; call it after each step that sends requests.
  void answer() { service.answerAll(road.handlerOver()); }
  void save(const QString& name) {
    // Pending events run first so replies and layout reach the window before it is drawn; a failed
    // save names its file in the assertion message.
    runPendingEvents();
    ASSERT_TRUE(testsupport::savePicture(window, dir, name)) << name.toStdString();
  }
  // Each call pushes a new detail screen over whatever is on top, so the three details stack
  // rather than replace one another.
  void saveDetail(const QString& orderId, const QString& name) {
    auto* detail = new DetailOrderViewController();
    detail->setOrderId(orderId);
    // Marked as opened from a list, as the shipments screen marks the detail when a row is tapped.
    detail->setIsList(QStringLiteral("1"));
    open(detail);
    answer();
    save(name);
  }
  QString dir;
  // Declared before road so the store exists when road is built from it, since members are built
  // in declaration order.
  devservice::TemporaryStore world;
  devservice::SampleRoad road{world.store()};
};

TEST_F(OrderRoadScreens, Road) {
  auto* write = open(new WriteKuaiViewController());
  answer();
  // These two notifications fill the company and the address on the open form as their choosers
  // would, without opening them.
  platform::NotificationCenter::defaultCenter().post("postExpressDetail", nullptr,
                                                     Json{{"name", "顺丰速运"}, {"id", "24"}, {"tel", "95338"}, {"image", ""}});
  platform::NotificationCenter::defaultCenter().post(
      "postOrderAddress", nullptr,
      Json{{"name", "李华"}, {"mobileNo", "13912345678"}, {"province", "上海市"}, {"municipal", "上海市"},
           {"county", "浦东新区"}, {"detail", "世纪大道100号东方大厦12楼"}});
  // Each picker opens a list that is filled only by its reply, so answer() must run before row 1
  // of section 0 is tapped.
  write->clickCatetory();
  answer();
  write->listDemo()->tableView()->tapRowAtIndexPath({0, 1});
  write->clickHeavy();
  answer();
  write->listDemo()->tableView()->tapRowAtIndexPath({0, 1});
  // The note goes in between begin-editing and a Return change, the order the keyboard would use.
  write->textViewShouldBeginEditing();
  write->textBackup()->setPlainText(QStringLiteral("易碎品，请轻拿轻放"));
  write->textViewShouldChangeText(QStringLiteral("\n"));
  save(QStringLiteral("write-shipment.png"));

  // Placing the order sends a request whose reply brings up the order-placed screen.
  write->clickDone();
  answer();
  save(QStringLiteral("order-placed.png"));

  // The order-placed screen must be on top; its order id opens the first detail picture.
  auto* placed = dynamic_cast<SuccessViewController*>(top());
  ASSERT_NE(placed, nullptr);
  saveDetail(placed->strOrderId(), QStringLiteral("order-detail-0.png"));
  // The other two details use fixed ids from the sample road, so the three pictures show different
  // states.
  saveDetail(QStringLiteral("VL202412010001"), QStringLiteral("order-detail-1.png"));
  saveDetail(QStringLiteral("VL202411150003"), QStringLiteral("order-detail-3.png"));
}

}  // namespace
