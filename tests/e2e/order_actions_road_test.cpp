// Order roads over real HTTP against the development service and its sample
// world: cancelling an order awaiting pick-up moves it from the first tab of
// the shipments to the expired one; the order-placed page's "完成" leads to
// the detail, whose back leads to the shipments, whose back leads home.
#include "WorldRoadTest.h"
#include "platform/Button.h"
#include "shell/ScreenLinks.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/SuccessViewController.h"
#include "shipping/TrackViewController.h"
#include "support/PersonTaps.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the order roads; the test bodies use nav, service, road, window and alerts from
// WorldRoadTest, and this class adds only a signed-in member and a row lookup.
class OrderActionsRoad : public WorldRoadTest {
 protected:
  // The sample member's id and number go straight into the user info, so the screens request as
  // that member without the login screen.
  void SetUp() override {
    testsupport::resetHome();
    serve();
    NetWork::getNetWork().setUserInfoDic(
        Json{{"memberId", devservice::sample::kMemberId}, {"mobileNo", devservice::sample::kMobileNo}});
  }
  // Linear scan comparing each row's "orderId" string with the given id; an empty list gives
  // false.
  static bool holds(const std::vector<Json>& rows, const std::string& orderId) {
    for (const Json& r : rows)
      if (json::stringValue(r, "orderId") == orderId) return true;
    return false;
  }
};

TEST_F(OrderActionsRoad, CancellingAnOrderMovesItFromAwaitingPickUpToExpired) {
  nav->pushViewController(links::shipments(0), false);
  auto* shipments = topAs<TrackViewController>();
  ASSERT_NE(shipments, nullptr);
  // Waits for the first tab's rows before reading them, since they arrive over HTTP after the
  // push.
  ASSERT_TRUE(waitUntil([&] { return !shipments->rows(0).empty(); }));
  // The first tab holds exactly one page, so the sample world has at least a page of orders
  // awaiting pick-up.
  EXPECT_EQ(shipments->rows(0).size(), static_cast<std::size_t>(devservice::SampleRoad::kShipmentPageSize));
  // The order is followed by its id from here on, because row positions change once it is
  // cancelled.
  const std::string orderId = json::stringValue(shipments->rows(0).front(), "orderId");

  shipments->table(0)->tapRowAtIndexPath({0, 0});
  auto* detail = topAs<DetailOrderViewController>();
  ASSERT_NE(detail, nullptr);
  // The detail loads asynchronously; matching the id confirms it loaded the tapped row's order.
  ASSERT_TRUE(waitUntil([&] { return detail->orderID().toStdString() == orderId; }));
  EXPECT_FALSE(detail->btnPay()->isHidden());
  // The guide is dismissed before cancelling, so the later taps reach the detail underneath it.
  ASSERT_NE(detail->GuideView(), nullptr);  // the first load of an order awaiting pick-up
  detail->clickGuide();

  detail->cancleOder();
  detail->cancelView()->cancelButton()->click();
  // Status "3" in the reloaded detail is what the service reports after the cancellation.
  ASSERT_TRUE(waitUntil([&] { return json::stringValue(detail->dicSuccess(), "status") == "3"; }));
  ASSERT_TRUE(testsupport::waitUntilRequestsEnded());
  EXPECT_FALSE(platform::hudShowing(*detail)) << "no overlay is left once the cancellation and the reload have ended";
  // One cancellation operation, and two detail loads: one on opening and one after cancelling.
  EXPECT_EQ(service.operations("1029").size(), 1u);
  EXPECT_EQ(service.operations("1030").size(), 2u);
  EXPECT_TRUE(detail->btnRight()->isHidden());
  EXPECT_TRUE(detail->btnPay()->isHidden());
  EXPECT_EQ(detail->arrData().front().state, "订单已取消");

  detail->itemBackClick();
  // Back pops to the same shipments instance that was pushed earlier, not a new one.
  ASSERT_TRUE(waitUntil([&] { return topAs<TrackViewController>() == shipments; }));
  testsupport::tapOnScreen(window, shipments->ZNPuisement()->ButtonArray()[3]);
  // Tab 3 holds the cancelled order once its rows load.
  ASSERT_TRUE(waitUntil([&] { return holds(shipments->rows(3), orderId); }));
  shipments->pullDownEvent();  // tab 3 again; now the first tab
  // The reload must end before switching tabs, so the first tab's check does not race it.
  ASSERT_TRUE(testsupport::waitUntilRequestsEnded());
  testsupport::tapOnScreen(window, shipments->ZNPuisement()->ButtonArray()[0]);
  // A non-empty first tab shows it has reloaded, so the missing order means it moved rather than
  // that rows are still loading.
  ASSERT_TRUE(waitUntil([&] { return !shipments->rows(0).empty() && !holds(shipments->rows(0), orderId); }));
  ASSERT_TRUE(testsupport::waitUntilRequestsEnded());
  EXPECT_FALSE(platform::hudShowing(*shipments));
  EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(OrderActionsRoad, OrderPlacedDoneLeadsToDetailThenShipmentsThenHome) {
  // An order as the write screen places it.
  Json placeOp{{"businessType", "1028"}, {"memberId", devservice::sample::kMemberId}, {"providerId", "24"},
               {"postname", "张小明"}, {"postmobileNo", "13800138000"}, {"acceptancename", "李华"},
               {"acceptancemobileNo", "13912345678"}, {"goodType", "文件"}, {"goodWeight", "1kg以内"}};
  // The order is placed through the road's answer rather than the write screen, and the new id
  // comes from the reply's data.
  const std::optional<devservice::Reply> placed = road.answer(placeOp);
  ASSERT_TRUE(placed.has_value());
  const std::string orderId = json::stringValue(placed->data.value_or(Json()), "orderId");
  // A reply without data yields an empty id, which stops the test here.
  ASSERT_FALSE(orderId.empty());

  // The placeholder and the success page sit on the stack, so the final one-screen check shows the
  // road home leaves neither behind.
  nav->pushViewController(new BaseViewController(), false);  // the write screen
  auto* page = new SuccessViewController();
  page->setStrOrderId(QString::fromStdString(orderId));
  nav->pushViewController(page, false);
  page->clickDone();
  auto* detail = topAs<DetailOrderViewController>();
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(waitUntil([&] { return detail->orderID().toStdString() == orderId; }));
  detail->clickGuide();

  detail->itemBackClick();
  auto* shipments = topAs<TrackViewController>();
  ASSERT_NE(shipments, nullptr) << "the detail's back reaches the real shipments screen";
  // Back from the detail opens the shipments list on its first tab.
  EXPECT_EQ(shipments->index(), 0);
  ASSERT_TRUE(waitUntil([&] { return holds(shipments->rows(0), orderId); }));
  EXPECT_EQ(json::stringValue(shipments->rows(0).front(), "orderId"), orderId) << "newest first";

  shipments->itemBackClick();
  // Back from the shipments leads to the root home screen.
  ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
