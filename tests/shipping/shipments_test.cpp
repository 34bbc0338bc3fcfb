// The shipments screen: four tabs of paged lists side by side, each filled by
// its own replies; rows open the detail; back goes home.
#include "ListScreenTest.h"
#include "platform/ScrollView.h"
#include "platform/SyntheticTouch.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/TrackTableViewCell.h"
#include "shipping/TrackViewController.h"

#include <QLabel>

#include <cmath>
#include <functional>

using namespace liststest;

namespace {

// Builds one list entry whose orderId is "VL" followed by n, so row(8) gives "VL8", which the
// detail check expects; pass an empty expressNum to get the placeholder text.
Json row(int n, const std::string& expressNum = "SF1") {
  return Json{{"orderId", "VL" + std::to_string(n)}, {"postmunicipal", "深圳市"}, {"postname", "张小明"},
              {"acceptancemunicipal", "上海市"}, {"acceptancename", "李华"}, {"expressNum", expressNum},
              {"providerName", "顺丰速运"}, {"providerColor", "#1A1A1A"}};
}

// Rows are numbered from first, so page p of ten rows passes first = 10*(p-1): page 3 holds VL20
// to VL29.
Json shipmentsPage(int pageIndex, int pageTotal, int rows, int first = 0) {
  Json list = Json::array();
  for (int i = 0; i < rows; ++i) list.push_back(row(first + i));
  return Json{{"pageIndex", pageIndex}, {"pageTotal", pageTotal}, {"list", list}};
}

class ShipmentsTest : public ListScreenTest {
 protected:
  // The tab is set before the screen is pushed, so the first load already asks for that tab;
  // replies are left to each test.
  TrackViewController* openOn(int tab) {
    auto* shipments = new TrackViewController();
    shipments->setIndex(tab);
    open(shipments);
    runPendingEvents();
    return shipments;
  }
  // The last 1031 asked for, as (status, pageIndex).
  std::pair<std::string, std::string> lastAsked() const {
    // Both fields are compared as strings, the way the request carries them (status "2", pageIndex
    // "1").
    const Json op = service.operations("1031").back();
    return {json::stringValue(op, "status"), json::stringValue(op, "pageIndex")};
  }
  // Settles every queued 1031 with the same reply, so a tab loaded twice at once is fully
  // answered.
  void answerAll1031(const Json& reply) {
    while (service.pendingCount("1031") > 0) service.answer("1031", Reply::success(reply));
  }
};

TEST_F(ShipmentsTest, OpeningOnATabShowsItsPageAndLoadsItsFirstPage) {
  auto* shipments = openOn(2);
  // The pager shows tab n at an offset of n page widths: tab 2 of width w sits at 2w.
  EXPECT_EQ(shipments->mainScrollView()->contentOffset().x(), 2.0 * shipments->mainScrollView()->width());
  EXPECT_EQ(shipments->ZNPuisement()->selectSeugment(), 2);
  // The whole request is compared as dumped text, so an extra or missing key fails the test.
  EXPECT_EQ(json::dump(service.operations("1031").back()),
            json::dump(Json{{"businessType", "1031"}, {"memberId", "10086"}, {"status", "2"}, {"pageIndex", "1"}}));
  answerAll1031(shipmentsPage(1, 1, 3));
  EXPECT_EQ(shipments->rows(2).size(), 3u);
  // Only tab 2 was asked for, so the other tabs stay empty.
  EXPECT_TRUE(shipments->rows(0).empty());
}

TEST_F(ShipmentsTest, AnEmptyTabSaysSoOnItsOwnPage) {
  const char* texts[] = {"暂无待取件", "暂无运送中快件", "暂无已签收件", "暂无已失效快件"};
  for (int tab = 0; tab < 4; ++tab) {
    SCOPED_TRACE(tab);
    auto* shipments = openOn(tab);
    // A pageTotal of 0 with no rows is the empty case for every tab.
    answerAll1031(shipmentsPage(1, 0, 0));
    EXPECT_FALSE(shipments->scrollNo()->isHidden());
    EXPECT_EQ(shipments->labTa()->text(), QString::fromUtf8(texts[tab]));
    // The empty view moves onto the tab's own page: tab 3 puts it at x = 3w.
    EXPECT_EQ(shipments->scrollNo()->x(), tab * shipments->mainScrollView()->width());
    // Back to the root so the next case opens a fresh screen.
    nav->popToRootViewController(false);
  }
}

TEST_F(ShipmentsTest, TheAllLoadedFooterShowsOnTheLastPageOnly) {
  struct Case {
    int pages;  // pages loaded
    int pageTotal;
    bool allLoaded;
  };
  // Three pages of three loaded is the last page; two of three is not; a pageTotal of 0 never
  // counts as the end, even after one or three pages.
  for (const Case& c : {Case{3, 3, true}, Case{2, 3, false}, Case{1, 0, false}, Case{3, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.pages) + " of " + std::to_string(c.pageTotal));
    auto* shipments = openOn(1);
    answerAll1031(shipmentsPage(1, c.pageTotal, 10));
    // Each pull-up must ask tab 1 for page p before its reply goes in; the reply carries on the
    // row numbering.
    for (int p = 2; p <= c.pages; ++p) {
      shipments->pullUpEvent();
      EXPECT_EQ(lastAsked(), (std::pair<std::string, std::string>{"1", std::to_string(p)}));
      service.answer("1031", Reply::success(shipmentsPage(p, c.pageTotal, 10, 10 * (p - 1))));
    }
    // Ten rows a page: three pages make 30 rows.
    EXPECT_EQ(shipments->rows(1).size(), static_cast<std::size_t>(10 * c.pages));
    EXPECT_EQ(shipments->table(1)->footerView()->currentState() == StateView::kAllLoaded, c.allLoaded);
    nav->popToRootViewController(false);
  }
}

TEST_F(ShipmentsTest, SwitchingTabsBackReloadsTheFirstPageAndALateNextPageIsDropped) {
  auto* shipments = openOn(0);
  answerAll1031(shipmentsPage(1, 3, 10));
  shipments->pullUpEvent();
  service.answer("1031", Reply::success(shipmentsPage(2, 3, 10, 10)));
  shipments->pullUpEvent();  // shipmentsPage 3 still on its way
  // Page 3 of tab 0 is asked for but not answered when the tabs change.
  ASSERT_EQ(lastAsked(), (std::pair<std::string, std::string>{"0", "3"}));

  // Each switch reloads the chosen tab from page 1, so going back to tab 0 asks page 1 again while
  // page 3 of the old load is still pending.
  shipments->ZNPuisement()->selectTheSegument(1);
  EXPECT_EQ(lastAsked(), (std::pair<std::string, std::string>{"1", "1"}));
  shipments->ZNPuisement()->selectTheSegument(0);
  EXPECT_EQ(lastAsked(), (std::pair<std::string, std::string>{"0", "1"}));
  // As the trailing comments mark, the three pending requests are answered in the order they were
  // sent.
  service.answer("1031", Reply::success(shipmentsPage(3, 3, 10, 20)));  // the late third shipmentsPage
  service.answer("1031", Reply::success(shipmentsPage(1, 0, 0)));       // tab 1: empty
  service.answer("1031", Reply::success(shipmentsPage(1, 3, 10)));      // tab 0 afresh
  EXPECT_EQ(shipments->rows(0).size(), 10u) << "the late page of the old load adds nothing";
  EXPECT_TRUE(shipments->rows(1).empty());
  // After the reload, the next pull asks page 2 again, not page 4.
  shipments->pullUpEvent();
  EXPECT_EQ(lastAsked(), (std::pair<std::string, std::string>{"0", "2"}));
}

TEST_F(ShipmentsTest, RowsShowTheOrderAndOpenItsDetailPayingOnlyFromTheFirstTab) {
  for (int tab : {0, 2}) {
    SCOPED_TRACE(tab);
    auto* shipments = openOn(tab);
    Json reply = shipmentsPage(1, 1, 0);
    // The first row has an empty expressNum, so its third label shows the placeholder; the second
    // shows its order number.
    reply["list"] = Json::array({row(7, ""), row(8)});
    answerAll1031(reply);
    runPendingEvents();
    auto* cell = dynamic_cast<TrackTableViewCell*>(shipments->table(tab)->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->label1()->text(), QStringLiteral("深圳市 张小明"));
    EXPECT_EQ(cell->label2()->text(), QStringLiteral("上海市 李华"));
    EXPECT_EQ(cell->label3()->text(), QStringLiteral("暂无"));
    EXPECT_EQ(cell->label4()->text(), QStringLiteral("顺丰速运"));
    auto* second = dynamic_cast<TrackTableViewCell*>(shipments->table(tab)->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->label3()->text(), QStringLiteral("订单号: VL8"));

    // Tapping the second row must open the detail for VL8, marked as opened from the list.
    shipments->table(tab)->tapRowAtIndexPath({0, 1});
    auto* detail = dynamic_cast<DetailOrderViewController*>(top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->orderId(), QStringLiteral("VL8"));
    EXPECT_EQ(detail->isList(), QStringLiteral("1"));
    // Only tab 0 marks the detail as payable; tab 2 leaves isPay empty.
    EXPECT_EQ(detail->isPay(), tab == 0 ? QStringLiteral("1") : QString());
    nav->popToRootViewController(false);
  }
}

TEST_F(ShipmentsTest, BackAlwaysReturnsHomeAndTransportSwitchesToInTransit) {
  // A plain screen sits between opener and the shipments screen, so back must skip it and land on
  // opener.
  nav->pushViewController(new BaseViewController(), false);
  auto* shipments = openOn(0);
  answerAll1031(shipmentsPage(1, 1, 2));
  // The "transport" notification switches to tab 1, moves the pager one width and loads that tab's
  // first page.
  platform::NotificationCenter::defaultCenter().post("transport");
  EXPECT_EQ(shipments->index(), 1);
  EXPECT_EQ(shipments->mainScrollView()->contentOffset().x(), shipments->mainScrollView()->width());
  EXPECT_EQ(lastAsked(), (std::pair<std::string, std::string>{"1", "1"}));
  shipments->itemBackClick();
  runPendingEvents();
  EXPECT_EQ(top(), opener);
}

TEST_F(ShipmentsTest, ASwipeSelectsTheTabItEndsOnAndLoadsItsFirstPage) {
  auto* shipments = openOn(0);
  answerAll1031(shipmentsPage(1, 1, 2));
  platform::ScrollView* pager = shipments->mainScrollView();
  // An offset of 2.4 widths settles on tab 2, which sets the index, the page number and the tab
  // bar, and asks for page 1 of status 2.
  pager->setContentOffset(QPointF(2.4 * pager->width(), 0));
  shipments->scrollViewDidEndDecelerating(*pager);
  EXPECT_EQ(shipments->index(), 2);
  EXPECT_EQ(shipments->pageNumber(), 2);
  EXPECT_EQ(shipments->ZNPuisement()->selectSeugment(), 2);
  EXPECT_EQ(lastAsked(), (std::pair<std::string, std::string>{"2", "1"}));
  answerAll1031(shipmentsPage(1, 0, 0));
  // Tab 2's empty reply gives its own text on its own page, at 2w.
  EXPECT_EQ(shipments->labTa()->text(), QStringLiteral("暂无已签收件"));
  EXPECT_EQ(shipments->scrollNo()->x(), 2 * pager->width());
}

TEST_F(ShipmentsTest, ASwipeAcrossAListMovesToTheNextTab) {
  auto* shipments = openOn(0);
  answerAll1031(shipmentsPage(1, 2, 10));
  runPendingEvents();
  const int w = shipments->mainScrollView()->width();
  // Drags from near the right edge to near the left edge across the list in 8 steps.
  platform::touch::drag(shipments->table(0), QPoint(w - 40, 200), QPoint(40, 200), 8);
  // The clock moves in 50 ms steps, at most 50 times (2.5 s), until the tab changes, so the check
  // ends even if the swipe never settles.
  for (int i = 0; i < 50 && shipments->index() == 0; ++i) {
    clock.advance(platform::Millis(50));
    runPendingEvents();
  }
  EXPECT_EQ(shipments->index(), 1);
  EXPECT_EQ(lastAsked(), (std::pair<std::string, std::string>{"1", "1"}));
}

// A person with a mouse or a touchpad: the wheel goes down the list, its end
// asks for the next shipmentsPage, and the whole list can be read; a sideways move of
// the touchpad changes tab as a swipe does, and the wheel never does.
TEST_F(ShipmentsTest, TheWheelReadsEveryPageAndASidewaysTouchpadMoveChangesTab) {
  using testsupport::kNotch;
  auto* shipments = openOn(0);
  answerAll1031(shipmentsPage(1, 2, 10));
  runPendingEvents();
  PullToRefreshTableView* list = shipments->table(0);
  // Taken before scrolling, so a request for the next page shows as this count growing by one.
  const std::size_t asked = service.operations("1031").size();
  auto notchDown = [&] { return testsupport::wheelOver(window, list, {0, -kNotch}); };

  // How far the list can scroll; it must be positive, or the wheel would ask for page 2 at once.
  const double room = list->maximumContentOffset().y();
  ASSERT_GT(room, 0) << "the first page is longer than the list's height";
  int notches = 0;
  // Capped at 200 notches so a list that never asks again fails instead of looping.
  while (service.operations("1031").size() == asked && notches < 200) {
    ASSERT_TRUE(notchDown()) << "notch " << notches;
    ++notches;
  }
  EXPECT_EQ(notches, std::ceil(room / (3 * platform::ScrollView::kWheelLinePoints))) << "three lines a notch";
  EXPECT_EQ(lastAsked().second, "2") << "the end of the first page asks for the second";
  EXPECT_EQ(list->contentOffset().y(), list->maximumContentOffset().y()) << "the wheel stops at the end";
  EXPECT_EQ(list->footerView()->stateLabel()->text(), QStringLiteral("正在加载.."));
  // Three more notches at the end while page 2 loads must send nothing.
  for (int i = 0; i < 3; ++i) notchDown();
  EXPECT_EQ(service.operations("1031").size(), asked + 1) << "nothing more while the page loads";

  service.answer("1031", Reply::success(shipmentsPage(2, 2, 10, 10)));
  runPendingEvents();
  ASSERT_EQ(shipments->rows(0).size(), 20u);
  // Scrolls to the end of the 20 rows, capped at 200 notches.
  for (int i = 0; i < 200 && list->contentOffset().y() < list->maximumContentOffset().y(); ++i) notchDown();
  const std::vector<platform::IndexPath> inSight = list->indexPathsForVisibleRows();
  ASSERT_FALSE(inSight.empty());
  EXPECT_EQ(inSight.back().row, 19) << "the last row of the second page is in sight";
  EXPECT_EQ(list->footerView()->stateLabel()->text(), QStringLiteral("已加载全部数据"));
  // wheelOver returns false when the list does not take the notch, which is the case once
  // everything is loaded.
  EXPECT_FALSE(notchDown()) << "all loaded: a notch at the end passes on";
  EXPECT_EQ(service.operations("1031").size(), asked + 1);
  // Waiting past the wheel's rest lets any gesture end, so a tab change here would have come from
  // the wheel.
  clock.advance(platform::ScrollView::kWheelRest);
  EXPECT_EQ(shipments->index(), 0) << "the wheel never changes tab";

  // Two fingers on the touchpad, moved leftwards over the list.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(testsupport::wheelOver(window, list, {-60, 0}, {-40, 4}));
  // After the rest, the five leftward moves settle like a swipe, onto tab 1.
  clock.advance(platform::ScrollView::kWheelRest);
  runPendingEvents();
  EXPECT_EQ(shipments->index(), 1);
  EXPECT_EQ(shipments->mainScrollView()->contentOffset().x(), shipments->mainScrollView()->width());
  EXPECT_EQ(lastAsked(), (std::pair<std::string, std::string>{"1", "1"}));
}

// A network failure of the next page must leave no overlay, keep the ten rows and take the footer
// out of loading, so another pull can ask.
TEST_F(ShipmentsTest, AFailedPageLetsTheListBePulledAgain) {
  auto* shipments = openOn(0);
  answerAll1031(shipmentsPage(1, 3, 10));
  shipments->pullUpEvent();
  service.failNetwork("1031");
  EXPECT_FALSE(hudShowing(shipments));
  EXPECT_EQ(shipments->rows(0).size(), 10u);
  EXPECT_NE(shipments->table(0)->footerView()->currentState(), StateView::kLoading);
}

TEST_F(ShipmentsTest, NonsenseRepliesKeepTheRows) {
  auto* shipments = openOn(0);
  answerAll1031(shipmentsPage(1, 3, 4));
  // Null, a string, an array and an object whose list is not an array: none of them may add or
  // remove rows.
  for (const Json& payload : {Json(), Json("text"), Json::array(), Json{{"pageIndex", 2}, {"list", "x"}}}) {
    shipments->pullUpEvent();
    service.answer("1031", Reply::success().withData(payload));
  }
  EXPECT_EQ(shipments->rows(0).size(), 4u);
  EXPECT_FALSE(hudShowing(shipments));
}

// Every road that loads a tab twice at once (the tab bar reports a change
// the screen then loads again): once the replies are in, no overlay is left
// and the tab bar answers a tap.
TEST_F(ShipmentsTest, OverlappingLoadsLeaveNoOverlayOnceAnswered) {
  // Each road names an action that makes the open tab load while a load is already under way.
  struct Road {
    const char* name;
    std::function<void(TrackViewController*)> take;
  };
  const Road roads[] = {
      {"a swipe to another tab",
       [](TrackViewController* s) {
         s->mainScrollView()->setContentOffset(QPointF(2.0 * s->mainScrollView()->width(), 0));
         s->scrollViewDidEndDecelerating(*s->mainScrollView());
       }},
      {"transport", [](TrackViewController*) { platform::NotificationCenter::defaultCenter().post("transport"); }},
      {"a tab chosen", [](TrackViewController* s) { s->ZNPuisement()->selectTheSegument(3); }},
      {"a refresh while a tab loads",
       [](TrackViewController* s) {
         s->ZNPuisement()->selectTheSegument(2);
         s->pullDownEvent();
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    auto* shipments = openOn(0);
    answerAll1031(shipmentsPage(1, 1, 2));
    road.take(shipments);
    // The overlay shows while the second load is pending.
    EXPECT_TRUE(hudShowing(shipments)) << "loading shows";
    answerAll1031(shipmentsPage(1, 1, 2));
    runPendingEvents();
    EXPECT_FALSE(hudShowing(shipments));
    // Counted before the tap, so the tap must send exactly one new request.
    const std::size_t asked = service.operations("1031").size();
    // The next tab wraps, so from the last tab the tap goes to tab 0.
    const qint64 other = (shipments->index() + 1) % TrackViewController::kTabs;
    // A real tap on the button, not a direct call, so an overlay left over would swallow it.
    tapOnScreen(shipments->ZNPuisement()->ButtonArray()[static_cast<std::size_t>(other)]);
    EXPECT_EQ(shipments->ZNPuisement()->selectSeugment(), other) << "the tab bar takes the tap";
    EXPECT_EQ(service.operations("1031").size(), asked + 1);
    answerAll1031(shipmentsPage(1, 1, 2));
    nav->popToRootViewController(false);
    runPendingEvents();
  }
}

TEST_F(ShipmentsTest, TheTabBarAnswersATapAfterOpeningOnEachTab) {
  for (int tab = 0; tab < TrackViewController::kTabs; ++tab) {
    SCOPED_TRACE(tab);
    auto* shipments = openOn(tab);
    answerAll1031(shipmentsPage(1, 1, 2));
    runPendingEvents();
    // The next tab wraps, so from the last tab the tap goes to tab 0.
    const int other = (tab + 1) % TrackViewController::kTabs;
    tapOnScreen(shipments->ZNPuisement()->ButtonArray()[static_cast<std::size_t>(other)]);
    EXPECT_EQ(shipments->ZNPuisement()->selectSeugment(), other);
    EXPECT_EQ(lastAsked(), (std::pair<std::string, std::string>{std::to_string(other), "1"}));
    answerAll1031(shipmentsPage(1, 1, 2));
    nav->popToRootViewController(false);
    runPendingEvents();
  }
}

// withResult(2) marks a reply that runs neither the success nor the failure callback; the overlay
// must still go once it is in.
TEST_F(ShipmentsTest, AReplyThatCallsNeitherCallbackLeavesNoOverlay) {
  auto* shipments = openOn(1);
  ASSERT_TRUE(hudShowing(shipments));
  while (service.pendingCount("1031") > 0) service.answer("1031", Reply::success(shipmentsPage(1, 1, 2)).withResult(2));
  runPendingEvents();
  EXPECT_TRUE(shipments->rows(1).empty()) << "neither callback ran";
  EXPECT_FALSE(hudShowing(shipments));
}

}  // namespace
