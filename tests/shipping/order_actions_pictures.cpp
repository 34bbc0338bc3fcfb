// Saves pictures of the order actions and the shipments (the two first-use
// guides, the cancel sheet, long addresses on the detail, the shipments with
// rows and with an empty tab) for people to look at.
#include "ListScreenTest.h"
#include "platform/NavigationBar.h"
#include "platform/UserDefaults.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/TrackViewController.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/TemporaryStore.h"
#include "support/devservice/store/Store.h"

using namespace liststest;

namespace {

using devservice::Orders;

class OrderActionsScreens : public ListPicturesTest {
 protected:
  // The early return stops set-up once the base has skipped the test, so nothing more is prepared
  // for it.
  void SetUp() override {
    ListPicturesTest::SetUp();
    if (IsSkipped()) return;
    // The bar is made opaque for every picture this fixture saves.
    nav->navigationBar()->setTranslucent(false);
  }
  // Every request still pending is served from the sample road's store, so a screen shows what
  // that store holds.
  void answer() { service.answerAll(road.handlerOver()); }
  // Takes the first order of member 10086 with the given status (page 0, one row) and opens its
  // detail as if from the list. Only status "0" gets isPay "1". rows.at(0) throws when the store
  // has no order with that status.
  DetailOrderViewController* detail(const std::string& status) {
    const Orders::Page found = world.store().orders().page("10086", status, 0, 1);
    auto* d = new DetailOrderViewController();
    d->setOrderId(QString::fromStdString(json::stringValue(found.rows.at(0), "orderId")));
    d->setIsList(QStringLiteral("1"));
    d->setIsPay(status == "0" ? QStringLiteral("1") : QString());
    open(d);
    answer();
    return d;
  }
  devservice::TemporaryStore world;
  // Declared after world, so the store exists when the road is built on it.
  devservice::SampleRoad road{world.store()};
};

TEST_F(OrderActionsScreens, GuidesAndCancelSheet) {
  auto* pending = detail("0");
  save(QStringLiteral("order-guide-pending.png"));
  // The pending guide is dismissed first, so the cancel picture shows the sheet alone.
  pending->clickGuide();
  pending->cancleOder();
  save(QStringLiteral("order-cancel-sheet.png"));
  // Going back to the root lets the second detail open fresh.
  nav->popToRootViewController(false);

  auto* done = detail("1");
  save(QStringLiteral("order-guide-done.png"));
  done->clickGuideDone();
  // At three the done guide is not shown again, so later loads in this test draw no guide over the
  // page.
  platform::UserDefaults::standard().setInteger(DetailOrderViewController::kDoneGuideCountKey, 3);
  // The order already shown is redisplayed with two long addresses and no request, so nothing
  // reloads over them.
  Json o = done->dicSuccess();
  o["postdetail"] = "科技园南区高新南七道18号深圳市软件产业基地第二期第五栋大楼西侧入口二十三层2301室前台收";
  o["acceptancedetail"] = "张江高科技园区碧波路690号上海浦东软件园三期郭守敬路498号十四号楼东侧三层301室转前台";
  done->displayOrder(o);
  save(QStringLiteral("order-detail-long-addresses.png"));
}

TEST_F(OrderActionsScreens, Shipments) {
  auto* shipments = new TrackViewController();
  // The tab is chosen before opening, so the first request is for it; the picture name calls tab 1
  // in transit.
  shipments->setIndex(1);
  open(shipments);
  answer();
  save(QStringLiteral("shipments-in-transit.png"));
  // An empty tab: every order awaiting pick-up cancelled.
  for (const Json& r : world.store().orders().page("10086", "0", 0, 100).rows)
    world.store().orders().cancel("10086", json::stringValue(r, "orderId"), "2024-12-01 10:00:00");
  // Choosing tab 0 sends a new request, and the answer comes from the store as changed by the
  // loop.
  shipments->ZNPuisement()->selectTheSegument(0);
  answer();
  save(QStringLiteral("shipments-empty.png"));
}

}  // namespace
