// The order detail: one 1030 per showing, the display by state, and the back
// route chosen by the opener and by a payment that returned.
#include "ListScreenTest.h"
#include "money/PayOnlineViewController.h"
#include "money/SuccessQuanViewController.h"
#include "SampleOrder.h"
#include "platform/Button.h"
#include "platform/NavigationItem.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/SuccessViewController.h"
#include "shipping/TrackViewController.h"
#include "shipping/kuaidiListViewController.h"

#include <QLabel>
#include <QLineEdit>

using namespace liststest;

namespace {

class OrderDetailTest : public ListScreenTest {
 protected:
  // The request that open sends is left unanswered; each test answers it with the order it needs.
  DetailOrderViewController* openDetail(const QString& isList, const QString& isPay = QString()) {
    auto* detail = new DetailOrderViewController();
    detail->setOrderId(QStringLiteral("VL0042"));
    detail->setIsList(isList);
    detail->setIsPay(isPay);
    return open(detail);
  }
  QString rightTitle(DetailOrderViewController* detail) {
    auto* item = detail->navigationItem().rightBarButtonItem();
    auto* button = item ? qobject_cast<platform::Button*>(item->customView()) : nullptr;
    return button ? button->title() : QStringLiteral("<none>");
  }
  // The shipments screen on top, by its tab; -1 when something else is.
  int shipmentsTabOnTop() const {
    auto* shown = dynamic_cast<TrackViewController*>(top());
    // Returns the tab of the shipments screen on top, or -1 when something else is on top.
    return shown ? static_cast<int>(shown->index()) : -1;
  }
};

TEST_F(OrderDetailTest, EveryShowingLoadsTheOrderOnce) {
  auto* detail = openDetail(QStringLiteral("1"));
  ASSERT_EQ(service.operations("1030").size(), 1u);
  EXPECT_EQ(json::dump(service.operations("1030").back()),
            json::dump(Json{{"businessType", "1030"}, {"memberId", "10086"}, {"orderId", "VL0042"}}));
  service.answer("1030", Reply::success(sampleOrder("1")));
  // Pushing a screen over the detail and popping it shows the detail again, and that showing sends
  // a second 1030.
  nav->pushViewController(new BaseViewController(), false);
  nav->popViewController(false);
  runPendingEvents();
  EXPECT_EQ(service.operations("1030").size(), 2u);
  service.answer("1030", Reply::failure("订单不存在"));
  // The failure reply leaves the labels and the overlay as the first reply left them.
  EXPECT_EQ(detail->labName()->text(), QStringLiteral("顺丰速运"));  // a failure keeps what was shown
  EXPECT_FALSE(hudShowing(detail));
}

TEST_F(OrderDetailTest, TheStateChoosesButtonsAndWaybillField) {
  struct Case {
    std::string status;
    bool pay, fieldEnabled;
    QString right;
  };
  // Before any reply the bar shows the cancel title and the number view is hidden. After it, only
  // "0" shows the pay button, only "1" enables the waybill field, "0" and "3" keep the cancel
  // title, and the unknown "9" is drawn like "2".
  const std::vector<Case> cases = {
      {"0", true, false, "取消订单"}, {"1", false, true, ""},  {"2", false, false, ""},
      {"9", false, false, ""},       {"3", false, false, "取消订单"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    auto* detail = openDetail(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(rightTitle(detail), QStringLiteral("取消订单"));
    EXPECT_TRUE(detail->viewNumber()->isHidden());
    service.answer("1030", Reply::success(sampleOrder(c.status)));
    EXPECT_EQ(!detail->btnPay()->isHidden(), c.pay);
    EXPECT_EQ(detail->fldNumber()->isEnabled(), c.fieldEnabled);
    EXPECT_EQ(rightTitle(detail), c.right);
    if (c.status == "3") EXPECT_TRUE(detail->btnRight()->isHidden());
    if (c.status != "0" && c.status != "3") EXPECT_FALSE(detail->viewNumber()->isHidden());
  }
}

TEST_F(OrderDetailTest, TheRecordFillsTheLabels) {
  auto* detail = openDetail(QString());
  Json o = sampleOrder("2");
  // Without isVL, the channel line reads "其它方式".
  o.erase("isVL");
  service.answer("1030", Reply::success(o));
  EXPECT_EQ(detail->labPostName()->text(), QStringLiteral("寄件人：张小明"));
  EXPECT_EQ(detail->labPostAddress()->text(), QStringLiteral("地址：广东省深圳市南山区科技园"));
  EXPECT_EQ(detail->labAddress()->text(), QStringLiteral("上海市上海市浦东新区世纪大道100号"));
  EXPECT_EQ(detail->labOrder()->text(), QStringLiteral("订单号：VL0042"));
  EXPECT_EQ(detail->labHeavy()->text(), QStringLiteral("寄托物：文件 1kg以内"));
  EXPECT_EQ(detail->labFrom()->text(), QStringLiteral("下单渠道：其它方式"));
  EXPECT_EQ(detail->fldNumber()->text(), QString());
  EXPECT_EQ(detail->fldNumber()->placeholderText(), QStringLiteral("暂无"));
  EXPECT_EQ(detail->labTime()->text(), QStringLiteral("下单时间：2024-12-01 09:12:40"));
  EXPECT_EQ(detail->arrData().size(), 2u);
  EXPECT_EQ(detail->orderID(), QStringLiteral("VL0042"));
}

TEST_F(OrderDetailTest, NonsenseRepliesDoNotStopTheScreen) {
  // A null, a string, an array, and an object whose list is a string: each is shown with no rows,
  // and the overlay clears.
  for (const Json& payload : {Json(), Json("text"), Json::array(), Json{{"status", 3}, {"list", "x"}}}) {
    auto* detail = openDetail(QString());
    service.answer("1030", Reply::success().withData(payload));
    EXPECT_TRUE(detail->arrData().empty());
    EXPECT_FALSE(hudShowing(detail));
  }
}

// With isList "1" the detail pops back to the screen between; after a payment it also posts
// transport once. With "2" it shows shipments tab 0, or tab 1 after a payment. With no isList it
// goes back to the opener, or to tab 1 after a payment.
TEST_F(OrderDetailTest, EachBackRouteByOpenerAndPayment) {
  struct Case {
    QString isList;
    bool paymentReturned;
    int shipmentsTab;  // -1: no shipments screen
    bool transport;
  };
  const std::vector<Case> cases = {
      {"1", false, -1, false}, {"1", true, -1, true}, {"2", false, 0, false},
      {"2", true, 1, false},   {QString(), false, -1, false}, {QString(), true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isList.toStdString() + (c.paymentReturned ? " paid" : ""));
    nav->popToRootViewController(false);
    // The screen between lets popping back be told apart from going to the root.
    nav->pushViewController(new BaseViewController(), false);  // some screen between
    // Records the transport notifications posted while this case runs.
    Heard heard{"transport"};
    auto* detail = openDetail(c.isList);
    service.answer("1030", Reply::success(sampleOrder("0")));
    // The payState notification stands for a payment that has returned, and it shows the
    // quanSuccess view.
    if (c.paymentReturned) platform::NotificationCenter::defaultCenter().post("payState");
    if (c.paymentReturned) EXPECT_FALSE(detail->quanSuccess()->view()->isHidden());
    detail->itemBackClick();
    runPendingEvents();
    EXPECT_EQ(heard.byFirst.size(), c.transport ? 1u : 0u);
    EXPECT_EQ(shipmentsTabOnTop(), c.shipmentsTab);
    // The root and the screen between are left, so the detail was popped.
    if (c.shipmentsTab < 0 && c.isList == QStringLiteral("1")) EXPECT_EQ(nav->viewControllers().size(), 2u);
    if (c.shipmentsTab < 0 && c.isList.isNull()) EXPECT_EQ(top(), opener);
  }
}

TEST_F(OrderDetailTest, PayingGoesThroughTheConfirmationToThePaymentScreen) {
  auto* detail = openDetail(QStringLiteral("1"));
  service.answer("1030", Reply::success(sampleOrder("0")));
  detail->clickPay();
  ASSERT_FALSE(detail->tipPay()->view()->isHidden());
  // Confirming hides the question and pushes the payment screen with the order id and its amount
  // of 12.00.
  detail->tipPay()->clickYes();
  EXPECT_TRUE(detail->tipPay()->view()->isHidden());
  auto* payment = dynamic_cast<PayOnlineViewController*>(top());
  ASSERT_NE(payment, nullptr);
  EXPECT_EQ(payment->orderId(), QStringLiteral("VL0042"));
  EXPECT_EQ(payment->dicData()["amount"], "12.00");
}

TEST_F(OrderDetailTest, APaymentCodePaymentHidesThePayButton) {
  auto* detail = openDetail(QStringLiteral("1"));
  service.answer("1030", Reply::success(sampleOrder("0")));
  // The paysuccess notification hides the pay button and shows the number view at once.
  platform::NotificationCenter::defaultCenter().post("paysuccess");
  EXPECT_TRUE(detail->btnPay()->isHidden());
  EXPECT_FALSE(detail->viewNumber()->isHidden());
  EXPECT_EQ(rightTitle(detail), QStringLiteral("取消订单"));  // the bar waits for the reload
}

class OrderPlacedTest : public ListScreenTest {};

// Order details opened from btnDetail have no isList, while those from clickDone have "2".
// Continuing opens the list with strTag "1". Back shows shipments tab 0.
TEST_F(OrderPlacedTest, ThreeWaysOnAndBack) {
  auto* placed = new SuccessViewController();
  placed->setStrOrderId(QStringLiteral("VL0042"));
  open(placed);
  placed->btnDetail();
  auto* detail = dynamic_cast<DetailOrderViewController*>(top());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->orderId(), QStringLiteral("VL0042"));
  EXPECT_TRUE(detail->isList().isNull());

  placed->clickDone();
  detail = dynamic_cast<DetailOrderViewController*>(top());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->isList(), QStringLiteral("2"));

  placed->clickContinue();
  auto* list = dynamic_cast<kuaidiListViewController*>(top());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->strTag(), QStringLiteral("1"));
  EXPECT_TRUE(list->strOrderTag().isNull());

  placed->itemBackClick();
  auto* shipments = dynamic_cast<TrackViewController*>(top());
  ASSERT_NE(shipments, nullptr);
  EXPECT_EQ(shipments->index(), 0);
  EXPECT_EQ(nav->viewControllers().size(), 6u);  // the page stays under them all
}

}  // namespace
