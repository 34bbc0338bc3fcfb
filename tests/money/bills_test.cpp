// The bill list with its filter panel, and the bill detail: the kinds and
// their values, paging, the signed amounts, the rows of every trade type,
// the partner's avatar and the way back to the wallet.
#include <QLabel>

#include "MoneyTestSupport.h"
#include "community/CommunityLinks.h"
#include "community/LevelViewController.h"
#include "money/BillCellView.h"
#include "money/BillDetailViewController.h"
#include "money/BillFilter.h"
#include "money/BillFilterTableViewCell.h"
#include "money/MoneyLinks.h"
#include "money/MyBillViewController.h"
#include "money/PaymentsTableViewCell.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/SyntheticTouch.h"
#include "shell/StateView.h"
#include "support/RealTimings.h"

using namespace moneytest;

namespace {

// Builds one bill row. The amount and orderId come from n, so bill(7) has amount "7.00" and
// orderId "BL7", which later tests look for.
Json bill(int n, const char* expensesType = "1") {
  return Json{
      {"expensesName", "快递下单"},         {"expensesType", expensesType}, {"amount", std::to_string(n) + ".00"},
      {"creatDate", "2026-12-01 10:00:00"}, {"state", "交易成功"},          {"tradeType", "1"},
      {"orderId", "BL" + std::to_string(n)}};
}

// Row i of page index is bill(index*100+i), so page 2 with 10 rows holds 200 to 209 and no orderId
// repeats across pages. The page numbers go out as text.
Json billPage(int index, int total, int rows) {
  Json list = Json::array();
  for (int i = 0; i < rows; ++i) list.push_back(bill(index * 100 + i));
  return Json{{"pageIndex", std::to_string(index)}, {"pageTotal", std::to_string(total)}, {"list", list}};
}

class BillsTest : public MoneyScreenTest {
 protected:
  MyBillViewController* openBills() { return open(static_cast<MyBillViewController*>(links::bills())); }
  // Returns the newest 1041 request the service recorded, so at least one load must have been sent
  // before it is called.
  Json lastLoad() { return service.operations("1041").back(); }
};

TEST_F(BillsTest, TheFilterOffersSevenKindsAndHandsBackTheirValues) {
  MyBillViewController* list = openBills();
  // The list's first load is answered so the filter is opened over a loaded list.
  service.answer("1041", Reply::success(billPage(1, 1, 3)));
  const struct {
    int row;
    const char* caption;
    const char* value;
  } kinds[] = {{0, "全部", ""},      {1, "快递下单", "1"}, {2, "购买会员", "2"}, {3, "余额提现", "3"},
               {4, "订单返现", "4"}, {5, "分享返现", "5"}, {6, "退款", "6"}};
  ASSERT_EQ(BillFilter::kinds().size(), 7);
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.caption);
    BillFilter* filter = list->rightTopBtnClick();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->geometry(), platform::mainScreenBounds()) << "over the whole window";
    // A right layout of 0 is the panel's slid-in position.
    EXPECT_EQ(filter->tableviewRightLayout(), 0) << "slid in";
    EXPECT_EQ(filter->dataArray().value(k.row), QString::fromUtf8(k.caption));
    // Each choice sends a fresh load for page 1. The whole dumped request is compared, so any
    // extra or missing key fails.
    filter->didSelectRowAtIndexPath(*filter->tableview(), {0, k.row});
    EXPECT_EQ(json::dump(lastLoad()),
              json::dump(Json{
                  {"businessType", "1041"}, {"memberId", "10086"}, {"pageNum", "1"}, {"searchCondition", k.value}}));
    // The load is answered so the next round opens the filter over an idle list.
    service.answer("1041", Reply::success(billPage(1, 1, 2)));
    EXPECT_EQ(list->searchTypeString(), QString::fromUtf8(k.value));
    runPendingEvents();
  }
  // The check mark follows the list's value; the empty value checks "全部".
  for (const char* value : {"3", ""}) {
    // The check mark is checked for the value "3" and then for the empty value.
    list->serarchKeyCallBack(QString::fromUtf8(value));
    service.answer("1041", Reply::success(billPage(1, 1, 2)));
    BillFilter* filter = list->rightTopBtnClick();
    for (int row = 0; row < 7; ++row) {
      auto* cell = static_cast<BillFilterTableViewCell*>(filter->cellForRowAtIndexPath(*filter->tableview(), {0, row}));
      // An empty string turns into 0 with toInt, so the empty value expects row 0 ("全部") checked.
      // "3" expects row 3.
      EXPECT_EQ(cell->rightIV()->isVisibleTo(cell), row == QString::fromUtf8(value).toInt()) << value << row;
      // The cell is built outside any table here, so the test deletes it.
      delete cell;
    }
    filter->disMissSelfClick();
    runPendingEvents();
  }
  // One first load, seven choices and two serarchKeyCallBack calls make 10. The two dismissals add
  // none.
  EXPECT_EQ(service.operations("1041").size(), 10u) << "dismissing without a choice loads nothing";
}

TEST_F(BillsTest, ADoubleTapOnTheFilterShowsThePanelAndOnlyATapOnTheDimmedPartOnceItIsInClosesIt) {
  testsupport::RealTimings realTimings;
  // The checks below use elapsed time (letTimePass, waitUntil), because the second tap has to land
  // while the panel is still moving.
  MyBillViewController* list = openBills();
  service.answer("1041", Reply::success(billPage(1, 1, 3)));
  runPendingEvents();
  const auto shownFilter = [&]() -> BillFilter* {
    for (QWidget* w : window.overlays())
      if (auto* filter = qobject_cast<BillFilter*>(w); filter && filter->isVisible()) return filter;
    return nullptr;
  };
  // The moving panel is the table's parent widget, so its x is the panel's left edge.
  const auto panelLeft = [](BillFilter* filter) { return filter->tableview()->parentWidget()->x(); };
  const auto tapAt = [&](QPoint at) {
    // Hit-tests the window and taps the widget found at that point, in its own coordinates. A
    // point over no child taps nothing.
    if (QWidget* hit = window.childAt(at)) platform::touch::tap(hit, hit->mapFrom(&window, at));
  };
  // letTimePass later waits the slide plus 300 ms of margin.
  const int slideMs = static_cast<int>(BillFilter::kSlideSeconds * 1000);

  // Two taps at double-tap spacing; the second lands on the dimmed part
  // (where the button was, or just left of the panel sliding over it).
  const QPoint button = list->filterButton()->mapTo(&window, list->filterButton()->rect().center());
  tapOnScreen(list->filterButton());
  // The second tap comes as soon as the panel shows (not after a fixed
  // time, which a busy machine can stretch past the whole slide).
  ASSERT_TRUE(testsupport::waitUntil([&] { return shownFilter() != nullptr; }, 2000));
  BillFilter* filter = shownFilter();
  // The left edge where the slide ends. For example, a 375 wide filter with a 300 wide panel ends
  // at 75.
  const int finalLeft = filter->width() - BillFilter::kPanelWidth;
  ASSERT_GT(panelLeft(filter), finalLeft) << "still sliding in";
  // The tap goes where the button was. If the panel already covers that spot, it goes 10 px left
  // of the panel's edge, so it always hits the dimmed part.
  tapAt(QPoint(std::min(button.x(), panelLeft(filter) - 10), button.y()));
  testsupport::letTimePass(slideMs + 300);
  ASSERT_EQ(shownFilter(), filter) << "the second tap is no choice to close";
  EXPECT_EQ(filter->tableviewRightLayout(), 0);
  EXPECT_EQ(panelLeft(filter), finalLeft);

  // Once it is in, a tap on the dimmed part closes it without a choice.
  QPointer<BillFilter> shown = filter;
  // Halfway across the dimmed strip, at mid height, the tap is clear of the panel.
  tapAt(QPoint(finalLeft / 2, window.height() / 2));
  testsupport::letTimePass(slideMs + 300);
  // QPointer turns null once the filter widget is deleted.
  EXPECT_TRUE(shown.isNull());
  EXPECT_EQ(shownFilter(), nullptr);
  EXPECT_EQ(service.operations("1041").size(), 1u) << "no kind was chosen";
}

TEST_F(BillsTest, PagesAppendUntilTheLastAndAKindStartsAgainFromPageOne) {
  MyBillViewController* list = openBills();
  EXPECT_TRUE(hudShowing(list));
  service.answer("1041", Reply::success(billPage(1, 3, 10)));
  // Pages 2 and 3 are asked by pulling up. Page 3 holds only 4 rows, so 10 + 10 + 4 gives the 24
  // checked below.
  for (int next = 2; next <= 3; ++next) {
    list->pullUpEvent();
    EXPECT_EQ(json::stringValue(lastLoad(), "pageNum"), std::to_string(next));
    service.answer("1041", Reply::success(billPage(next, 3, next == 3 ? 4 : 10)));
  }
  EXPECT_EQ(list->dataArray().size(), 24u);
  // After page 3 of 3, the footer says everything is loaded.
  EXPECT_EQ(list->tableView()->footerView()->stateLabel()->text(), QStringLiteral("已加载全部数据"));

  list->serarchKeyCallBack(QStringLiteral("4"));
  // Choosing a kind drops the rows held and starts again at page 1.
  EXPECT_TRUE(list->dataArray().empty());
  EXPECT_EQ(json::stringValue(lastLoad(), "pageNum"), "1");
  EXPECT_EQ(json::stringValue(lastLoad(), "searchCondition"), "4");
  // A pageTotal of 0 with no rows counts as an empty first page.
  service.answer("1041", Reply::success(billPage(1, 0, 0)));
  EXPECT_TRUE(list->tableView()->isHidden()) << "an empty first page hides the table";
  EXPECT_FALSE(list->emptyLabel()->isHidden());

  list->pullDownEvent();
  // A pull down reloads page 1, and one row is enough to show the table again.
  service.answer("1041", Reply::success(billPage(1, 1, 1)));
  EXPECT_FALSE(list->tableView()->isHidden());
}

TEST_F(BillsTest, AKindChosenWhileAnotherLoadsIsNotOverwrittenByTheSlowerReply) {
  MyBillViewController* list = openBills();
  service.answer("1041", Reply::success(billPage(1, 1, 3)));
  const auto choose = [&](int row) {
    BillFilter* filter = list->rightTopBtnClick();
    filter->didSelectRowAtIndexPath(*filter->tableview(), {0, row});
    runPendingEvents();
  };
  choose(0);  // "全部", still loading when...
  // The load for "全部" is still waiting when the load for "退款" goes out, so two 1041 requests are
  // pending.
  choose(6);  // ..."退款" is chosen
  EXPECT_EQ(json::stringValue(lastLoad(), "searchCondition"), "6");
  Json refunds = billPage(1, 1, 0);
  refunds["list"].push_back(bill(7, "0"));
  // The newer "6" request is answered first with one bill, BL7. Then the older request gets 10
  // rows of page 1 of 2, which the list must ignore.
  service.answerNewest("1041", Reply::success(refunds));
  service.answer("1041", Reply::success(billPage(1, 2, 10)));  // the slow reply to "全部"
  EXPECT_EQ(list->searchTypeString(), QStringLiteral("6"));
  ASSERT_EQ(list->dataArray().size(), 1u) << "only the refunds: the older reply is dropped";
  EXPECT_EQ(json::stringValue(list->dataArray()[0], "orderId"), "BL7");
  // The footer follows the refunds page (1 of 1), not the dropped page of 2.
  EXPECT_EQ(list->tableView()->footerView()->currentState(), StateView::kAllLoaded);
  EXPECT_FALSE(hudShowing(list));
}

// A failed load hides the table, also over the rows held, and what lies
// behind it never says there are no bills; a filter choice loads billPage 1 again.
TEST_F(BillsTest, AFailedLoadHidesTheTableAndAFilterChoiceLoadsAgain) {
  enum class Failing { FirstPage, NextPage, Refresh };
  for (const Failing failing : {Failing::FirstPage, Failing::NextPage, Failing::Refresh}) {
    // The failure comes on the first page, on a next page or on a refresh.
    SCOPED_TRACE(static_cast<int>(failing));
    MyBillViewController* list = openBills();
    // For a next page or a refresh, a page of 10 is held first, so the failure arrives over rows
    // already shown.
    if (failing != Failing::FirstPage) {
      service.answer("1041", Reply::success(billPage(1, 3, 10)));
      failing == Failing::Refresh ? list->pullDownEvent() : pullUp(list->tableView());
    }
    service.failNetwork("1041");
    EXPECT_FALSE(hudShowing(list));
    EXPECT_TRUE(list->tableView()->isHidden()) << "a hidden table cannot be pulled";
    EXPECT_FALSE(list->emptyLabel()->isHidden());
    // A failed load shows kNotLoaded. Only a successful empty answer may show kNoBills.
    EXPECT_EQ(list->emptyLabel()->text(), QString::fromUtf8(MyBillViewController::kNotLoaded)) << "no \"暂无账单\"";

    BillFilter* filter = list->rightTopBtnClick();
    // Choosing row 0 recovers the list by loading page 1 again.
    filter->didSelectRowAtIndexPath(*filter->tableview(), {0, 0});
    runPendingEvents();
    EXPECT_EQ(json::stringValue(lastLoad(), "pageNum"), "1");
    service.answer("1041", Reply::success(billPage(1, 3, 10)));
    EXPECT_FALSE(list->tableView()->isHidden());
    EXPECT_EQ(list->dataArray().size(), 10u);
    // After recovering, pulling up works again and asks for page 2.
    pullUp(list->tableView());
    EXPECT_EQ(json::stringValue(lastLoad(), "pageNum"), "2");
    service.answer("1041", Reply::success(billPage(2, 3, 10)));

    list->serarchKeyCallBack(QStringLiteral("5"));
    service.answer("1041", Reply::success(billPage(1, 0, 0)));
    EXPECT_TRUE(list->tableView()->isHidden());
    EXPECT_EQ(list->emptyLabel()->text(), QString::fromUtf8(MyBillViewController::kNoBills))
        << "only the service's answer says there are none";
    // Popping lets the next round open a fresh list.
    nav->popToRootViewController(false);
  }
}

TEST_F(BillsTest, AmountsAreSignedAndColouredByDirection) {
  const struct {
    const char* expensesType;
    const char* shown;
    QColor colour;
  } cases[] = {{"0", "+12.00", PaymentsTableViewCell::inColor()},
               {"1", "-12.00", PaymentsTableViewCell::outColor()},
               {"2", "-12.00", PaymentsTableViewCell::outColor()}};
  for (const auto& c : cases) {
    PaymentsTableViewCell cell;
    cell.loadDataWithDic(bill(12, c.expensesType));
    EXPECT_EQ(cell.label2()->text(), QString::fromUtf8(c.shown)) << c.expensesType;
    EXPECT_EQ(cell.label2()->palette().color(QPalette::WindowText), c.colour) << c.expensesType;
    EXPECT_EQ(cell.label1()->text(), QStringLiteral("快递下单"));
    EXPECT_EQ(cell.label4()->text(), QStringLiteral("交易成功"));
  }
}

TEST_F(BillsTest, BackFromTheListLandsOnTheWalletPastEverythingAbove) {
  auto* wallet = open(new StandInWallet());
  open(new BaseViewController());  // a withdrawal screen, say
  MyBillViewController* list = openBills();
  // With isPushTo set, back goes down to the wallet and skips the screen between them.
  list->setIsPushTo(true);
  list->itemBackClick();
  EXPECT_EQ(top(), wallet);

  MyBillViewController* lone = openBills();
  // The stack is made to hold only the opener and the list, so no wallet is below it.
  nav->setViewControllers({opener, lone}, false);
  lone->itemBackClick();
  EXPECT_EQ(top(), lone) << "no wallet in the stack: nothing happens";
}

TEST_F(BillsTest, TheDetailShowsTheRowsItsTradeTypeSelects) {
  const Json reply{{"amount", "8.50"},          {"expensesName", "快递下单"}, {"paymentType", "钱包支付"},
                   {"tradeDate", "2026-12-01"}, {"orderId", "BL7"},           {"blankCard", "微信账户（小明）"},
                   {"state", "已到账"},         {"providerName", "顺丰速运"}, {"arrivalDate", "2026-12-02"},
                   {"expressNum", "SF1"},       {"partnerName", "李小青"},    {"partnerUrl", "http://x/a.jpg"},
                   {"partnerId", "P1"}};
  const struct {
    Json tradeType;
    const char* title;
    const char* amountCaption;
    std::vector<const char*> captions;
  } cases[] = {
      {"1", "账单详情", "订单总金额", {"订单信息", "支付类型", "交易时间", "订单号"}},
      {"2", "账单详情", "订单总金额", {"订单信息", "支付类型", "交易时间", "订单号"}},
      {"3", "提现记录", "提现金额", {"微信账户", "交易时间", "订单号", "状态"}},
      {"4", "账单详情", "订单返现金额", {"快递公司", "交易时间", "到账时间", "运单号", "订单号"}},
      {5, "账单详情", "分享返现", {"注册用户", "交易时间", "到账时间", "订单号"}},
      {"6", "账单详情", "退款", {"订单信息", "支付类型", "到账时间", "订单号"}},
      {"7", "账单详情", "退款", {"订单信息", "支付类型", "到账时间", "订单号"}},
      {"0", "账单详情", "", {}},
      {"8", "账单详情", "", {}},
      {nullptr, "账单详情", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(json::dump(c.tradeType));
    Json baseDic{{"orderId", "BL7"}, {"amount", "8.50"}};
    // A null tradeType leaves the key out of the record and out of the request.
    if (!c.tradeType.is_null()) baseDic["tradeType"] = c.tradeType;
    auto* detail = open(static_cast<BillDetailViewController*>(links::billDetail(baseDic)));
    EXPECT_EQ(detail->topTitleString(), QString::fromUtf8(c.title));
    EXPECT_EQ(detail->topleftLabel()->text(), QString::fromUtf8(c.amountCaption));
    Json sent{{"businessType", "1042"}, {"memberId", "10086"}, {"orderId", "BL7"}};
    // Wrapping the value and reading it back with stringValue gives the text the request should
    // carry, e.g. 5 becomes "5".
    if (!c.tradeType.is_null()) sent["tradeType"] = json::stringValue(Json{{"t", c.tradeType}}, "t");
    EXPECT_EQ(json::dump(service.operations("1042").back()), json::dump(sent)) << "sent for every type, as text";
    service.answer("1042", Reply::success(reply));
    ASSERT_EQ(detail->rows().size(), c.captions.size());
    for (std::size_t i = 0; i < c.captions.size(); ++i) {
      BillCellView* row = detail->rows()[i];
      EXPECT_EQ(row->label1()->text(), QString::fromUtf8(c.captions[i]));
      // Rows are stacked 42 apart from 73, so row 0 sits at 73 and row 3 at 199.
      EXPECT_EQ(row->y(), 73 + 42 * static_cast<int>(i));
      // Only the "注册用户" row, which appears for type 5, shows the partner's avatar.
      const bool avatar = row->label1()->text() == QStringLiteral("注册用户");
      EXPECT_EQ(row->faceBtn()->isVisibleTo(row), avatar);
      EXPECT_EQ(row->imageWidthLayOut() > 0, avatar) << "the avatar space collapses elsewhere";
    }
    nav->popToRootViewController(false);
  }
}

TEST_F(BillsTest, ARecordHoldingNumbersAsksForItsDetailWithText) {
  // Both the orderId and the tradeType are numbers here, and the request must carry them as
  // "20260001" and "4".
  open(static_cast<BillDetailViewController*>(links::billDetail(Json{{"orderId", 20260001}, {"tradeType", 4}})));
  EXPECT_EQ(json::dump(service.operations("1042").back()),
            R"({"businessType":"1042","memberId":"10086","orderId":"20260001","tradeType":"4"})");
}

TEST_F(BillsTest, OpenedFromAMessageTheAmountWaitsForTheReplyAndTheAvatarShowsTheChain) {
  auto* detail = open(static_cast<BillDetailViewController*>(links::billDetailFromMessage(Json{{"tradeType", "5"}, {"orderId", "BL9"}})));
  // The record from the message has no amount, so the label stays empty until the 1042 reply fills
  // it.
  EXPECT_TRUE(detail->toprightLabel()->text().isEmpty());
  service.answer("1042",
                 Reply::success(Json{{"amount", "3.00"}, {"partnerName", "李小青"}, {"partnerId", "P20260001"}}));
  EXPECT_EQ(detail->toprightLabel()->text(), QStringLiteral("3.00"));
  ASSERT_FALSE(detail->rows().empty());
  // For type 5, row 1 is "交易时间", and this reply has no tradeDate.
  EXPECT_EQ(detail->rows()[1]->label2()->text(), QString()) << "a missing key leaves its row empty";

  // The avatar sends 1043 with the reply's partnerId.
  detail->rows()[0]->faceBtnClick();
  EXPECT_EQ(json::dump(service.operations("1043").back()),
            R"({"businessType":"1043","memberId":"10086","partnerId":"P20260001"})");
  EXPECT_FALSE(hudShowing(detail)) << "no overlay guards the avatar";
  const Json levels = Json::array({Json{{"RelationType", "A"}, {"MemberName", "李小青"}}});
  service.answer("1043", Reply::success(levels));
  // The levels screen is presented from the window's root controller, not from the detail.
  platform::ViewController* shown = window.rootViewController()->presentedViewController();
  auto* shownLevels = dynamic_cast<LevelViewController*>(shown);
  ASSERT_NE(shownLevels, nullptr) << "the referral levels lie over the whole application";
  EXPECT_EQ(shownLevels->dataArray(), levels);
  shownLevels->closeBtnClick();
  runPendingEvents();
  EXPECT_EQ(window.rootViewController()->presentedViewController(), nullptr);

  // faceCallBack sends another 1043. An object reply must present nothing.
  detail->faceCallBack();
  service.answer("1043", Reply::success(Json{{"RelationType", "A"}}));
  EXPECT_EQ(window.rootViewController()->presentedViewController(), nullptr) << "only an array opens the levels";
}

}  // namespace
