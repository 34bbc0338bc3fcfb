// The payment codes: paging and search, view-only against paying, the
// confirmation pop-up, paying with a code and the success page with its
// barcode, and the way back from it.
#include "MoneyTestSupport.h"
#include "money/ChooseZhifumaTableViewCell.h"
#include "money/ChooseZhifumaViewController.h"
#include "money/PaySuccessViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/StateView.h"

#include <QLabel>
#include <QLineEdit>

using namespace moneytest;

namespace {

Json code(int n, const char* state = "1") {
  return Json{{"couponId", std::to_string(n)},    {"orderId", "VL2024120188" + std::to_string(10 + n)},
              {"couponNum", "ZF" + std::to_string(202412000 + n)}, {"amount", "23.00"},
              {"checkCode", "318205"},             {"backAmount", "2.00"},
              {"state", state},                    {"creatDate", "2024-12-01 10:12:00"},
              {"providerName", "顺丰速运"},        {"providerColor", "#1F1F1F"}};
}

Json codePage(int index, int total, std::vector<Json> rows) {
  Json list = Json::array();
  for (Json& r : rows) list.push_back(std::move(r));
  return Json{{"pageIndex", std::to_string(index)}, {"pageTotal", total}, {"list", list}};
}

class PaymentCodesTest : public MoneyScreenTest {
 protected:
  ChooseZhifumaViewController* openList(const QString& isWitch, const Json& firstPage) {
    auto* list = new ChooseZhifumaViewController();
    list->setIsWitch(isWitch);
    open(list);
    service.answer("1040", Reply::success(firstPage));
    return list;
  }
  Json lastRequest() const { return service.operations("1040").back(); }
};

TEST_F(PaymentCodesTest, PagesAndSearch) {
  ChooseZhifumaViewController* list = openList(QStringLiteral("1"), codePage(1, 0, {code(1), code(2)}));
  EXPECT_EQ(json::dump(service.operations("1040")[0]),
            json::dump(Json{{"businessType", "1040"}, {"memberId", "10086"}, {"pageNum", "1"}, {"search", ""}}));
  EXPECT_EQ(list->arrData().size(), 2u);
  EXPECT_NE(list->tableView()->footerView()->stateLabel()->text(), "已加载全部数据");  // pageTotal 0: more may come

  list->pullUpEvent();
  list->pullUpEvent();
  EXPECT_EQ(json::stringValue(lastRequest(), "pageNum"), "3");
  service.answer("1040", Reply::success(codePage(2, 3, {code(3)})));
  service.answer("1040", Reply::success(codePage(3, 3, {code(4)})));
  EXPECT_EQ(list->arrData().size(), 4u);
  EXPECT_EQ(list->tableView()->footerView()->stateLabel()->text(), "已加载全部数据");

  runPendingEvents();
  ASSERT_NE(list->fldText(), nullptr);
  list->fldText()->setText(QStringLiteral("中通"));
  list->textFieldShouldReturn(list->fldText());
  EXPECT_EQ(json::stringValue(lastRequest(), "pageNum"), "1");
  EXPECT_EQ(json::stringValue(lastRequest(), "search"), "中通");
  service.answer("1040", Reply::success(codePage(1, 2, {code(9)})));
  EXPECT_EQ(list->arrData().size(), 1u);
  list->pullUpEvent();
  EXPECT_EQ(json::stringValue(lastRequest(), "pageNum"), "2");
  EXPECT_EQ(json::stringValue(lastRequest(), "search"), "中通");  // kept across the header made anew
  runPendingEvents();
  ASSERT_NE(list->fldText(), nullptr);
  EXPECT_EQ(list->fldText()->text(), "中通");

  // A failed page keeps the rows and lets go of the pull.
  service.failNetwork("1040");
  EXPECT_EQ(list->arrData().size(), 1u);
  EXPECT_FALSE(hudShowing(list));
}

// The pulls search for what the field holds, typed and never sent with
// Return, emptied too.
TEST_F(PaymentCodesTest, PullsLoadWithTheTextTheSearchFieldHolds) {
  ChooseZhifumaViewController* list = openList(QStringLiteral("1"), codePage(1, 3, {code(1)}));
  for (const char* typed : {"中通", ""}) {
    SCOPED_TRACE(typed);
    runPendingEvents();
    ASSERT_NE(list->fldText(), nullptr);
    list->fldText()->setFocus();
    list->fldText()->selectAll();
    if (*typed) keysInto(list->fldText(), QString::fromUtf8(typed));
    else backspaceIn(list->fldText());
    list->pullDownEvent();
    EXPECT_EQ(json::stringValue(lastRequest(), "pageNum"), "1");
    EXPECT_EQ(json::stringValue(lastRequest(), "search"), typed);
    service.answer("1040", Reply::success(codePage(1, 3, {code(1)})));
    runPendingEvents();
    pullUp(list->tableView());
    EXPECT_EQ(json::stringValue(lastRequest(), "pageNum"), "2");
    EXPECT_EQ(json::stringValue(lastRequest(), "search"), typed);
    service.answer("1040", Reply::success(codePage(2, 3, {code(2)})));
  }
}

TEST_F(PaymentCodesTest, AFailedNextPageIsAskedForAgainNotSkipped) {
  ChooseZhifumaViewController* list = openList(QStringLiteral("1"), codePage(1, 3, {code(1)}));
  pullUp(list->tableView());
  EXPECT_EQ(json::stringValue(lastRequest(), "pageNum"), "2");
  service.failNetwork("1040");
  EXPECT_NE(list->tableView()->footerView()->currentState(), StateView::kLoading) << "the pull is let go";
  pullUp(list->tableView());
  EXPECT_EQ(json::stringValue(lastRequest(), "pageNum"), "2") << "the page that failed, not the one after it";
  service.answer("1040", Reply::success(codePage(2, 3, {code(2)})));
  pullUp(list->tableView());
  EXPECT_EQ(json::stringValue(lastRequest(), "pageNum"), "3");
  service.answer("1040", Reply::success(codePage(3, 3, {code(3)})));
  EXPECT_EQ(list->arrData().size(), 3u);
  EXPECT_EQ(list->tableView()->footerView()->currentState(), StateView::kAllLoaded);
}

TEST_F(PaymentCodesTest, ARowShowsTheCodeAndAnUnknownStateShowsNoStamp) {
  ChooseZhifumaTableViewCell cell;
  cell.loadRow(code(1, "4"));
  EXPECT_EQ(cell.money()->text(), "23.00元");
  EXPECT_EQ(cell.jiaoyanma()->text(), "校验码：318205");
  EXPECT_EQ(cell.orderNumber()->text(), QString::fromStdString(json::stringValue(code(1, "4"), "orderId")))
      << "shown unchanged";
  EXPECT_EQ(cell.labButie()->text(), "2.00") << "shown unchanged";
  EXPECT_TRUE(cell.imageState()->image().isNull());
  cell.loadRow(code(1, "2"));
  EXPECT_FALSE(cell.imageState()->image().isNull());
  cell.loadRow(code(1, "4"));
  EXPECT_TRUE(cell.imageState()->image().isNull()) << "a reused cell drops the stamp of its former row";
}

TEST_F(PaymentCodesTest, ViewOnlyIgnoresTapsPayingOffersTheCode) {
  ChooseZhifumaViewController* viewOnly = openList(QStringLiteral("1"), codePage(1, 1, {code(1)}));
  viewOnly->tableView()->tapRowAtIndexPath({0, 0});
  EXPECT_TRUE(viewOnly->pay()->view()->isHidden());
  nav->popToRootViewController(false);

  ChooseZhifumaViewController* paying = openList(QString(), codePage(1, 1, {code(1, "2"), code(2)}));
  paying->tableView()->tapRowAtIndexPath({0, 1});
  EXPECT_FALSE(paying->pay()->view()->isHidden());
  EXPECT_EQ(paying->pay()->labMoney()->text(), "23.00元");
  EXPECT_EQ(paying->pay()->labZhifuma()->text(), "ZF202412002");
  EXPECT_EQ(paying->pay()->colorOfName()->text(), "顺丰速运");
  paying->pay()->cancelButton()->click();
  EXPECT_TRUE(paying->pay()->view()->isHidden());
  EXPECT_TRUE(service.operations("1033").empty());

  paying->tableView()->tapRowAtIndexPath({0, 1});
  paying->pay()->payButton()->click();
  EXPECT_TRUE(paying->pay()->view()->isHidden());
  EXPECT_EQ(json::dump(service.operations("1033").back()),
            json::dump(Json{{"businessType", "1033"}, {"memberId", "10086"}, {"orderId", "VL202412018812"},
                            {"payCode", "2"}}));
  service.answer("1033", Reply::failure("该支付码不可用"));
  EXPECT_EQ(top(), paying);  // the member may choose again
}

TEST_F(PaymentCodesTest, SuccessPageAndTheWayBack) {
  Heard heard{"paysuccess"};
  auto* detail = new BaseViewController();  // stands below; not an order detail
  nav->pushViewController(detail, false);
  auto* success = new PaySuccessViewController();
  success->setDicData(Json{{"orderId", "VL202412018811"}});
  open(success);
  EXPECT_EQ(json::stringValue(service.operations("1030").back(), "orderId"), "VL202412018811");
  service.answer("1030", Reply::success(Json{{"goodType", "日用品"}, {"goodWeight", "1-3kg"}, {"isVL", 1},
                                              {"expressNum", ""}, {"amount", "23.00"},
                                              {"createDate", "2024-12-01 10:12:00"}, {"payCode", "ZF202412001"}}));
  EXPECT_EQ(success->heavy()->text(), "日用品 1-3kg");
  EXPECT_EQ(success->labway()->text(), "其它方式");  // a number, not the text "1"
  EXPECT_EQ(success->orderNumber()->text(), "暂无");
  EXPECT_EQ(success->labTiaoMa()->text(), "ZF202412001");
  EXPECT_FALSE(success->imageTiaotiao()->image().isNull());
  success->itemBackClick();
  EXPECT_EQ(heard.byFirst.size(), 1u);
  EXPECT_EQ(top(), detail);  // no order detail on the stack: one screen back
}

}  // namespace
