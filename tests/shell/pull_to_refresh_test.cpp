// The paged list driven the way its owners drive it: real drags through the
// table's pan, the two scroll events forwarded, and page replies fed back.
#include "ShellTestSupport.h"
#include "platform/PanGestureRecognizer.h"
#include "shell/PullToRefreshTableView.h"
#include "support/PersonTaps.h"

#include <QLabel>
#include <QRegularExpression>

using namespace shelltest;

namespace {

// An owner that keeps the contract: page counter, requests, rows.
class PagedOwner : public platform::TableViewDataSource,
                   public platform::TableViewDelegate,
                   public TablePullDownEvent,
                   public TablePullUpEvent {
 public:
  explicit PagedOwner(PullToRefreshTableView& t) : table(t) {
    table.setDataSource(this);
    table.setDelegate(this);
    table.setDelegate_PullDown(this);
    table.setDelegate_PullUp(this);
  }
  // A reply page of n rows.
  void reply(int pageIndex, int n, long long pageTotal) {
    if (pageIndex <= 1) rows = 0;
    rows += n;
    table.reloadData(numberPage == pageTotal);
  }

  int numberOfRowsInSection(platform::TableView&, int) override { return rows; }
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& t, platform::IndexPath) override {
    auto* cell = t.dequeueReusableCell("r");
    return cell ? cell : new platform::TableViewCell("r");
  }
  void scrollViewDidScroll(platform::ScrollView&) override { table.tableViewDidDragging(); }
  void scrollViewDidEndDragging(platform::ScrollView&, bool) override { lastAnswer = table.tableViewDidEndDragging(); }
  void pullDownEvent() override {
    numberPage = 1;
    requested.push_back(numberPage);
  }
  void pullUpEvent() override {
    numberPage += 1;
    requested.push_back(numberPage);
  }

  PullToRefreshTableView& table;
  int rows = 0;
  long long numberPage = 1;
  std::vector<long long> requested;
  int lastAnswer = -1;
};

class PullToRefreshTest : public ShellTest {
 protected:
  // Drags by dy points (positive pulls the content down) and lets go when asked.
  void drag(double dy, bool release = true) {
    platform::PanGestureRecognizer* pan = table.panGestureRecognizer();
    ASSERT_TRUE(pan->simulateBegin(QPointF(100, 200)));
    pan->simulateChange(QPointF(0, dy));
    if (release) pan->simulateEnd(QPointF(0, dy));
  }
  QString headerText() const { return table.headerView()->stateLabel()->text(); }
  QString footerText() const { return table.footerView()->stateLabel()->text(); }

  PullToRefreshTableView table{QRect(0, 0, 320, 440)};
  PagedOwner owner{table};
};

TEST_F(PullToRefreshTest, PullDownBeyondFiftyPointsRefreshesAndHoldsTheStrip) {
  owner.reply(1, 20, 3);
  struct Case {
    double pulledTo;  // the offset reached (a drag past the top moves half as far)
    const char* whilePulled;
    int answer;
    const char* afterRelease;
    std::size_t requests;
  };
  const std::vector<Case> cases = {
      {-30, "下拉可以刷新", 0, "下拉可以刷新", 0},
      {-50, "下拉可以刷新", 0, "下拉可以刷新", 0},
      {-51, "释放刷新数据", 1, "正在刷新..", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pulledTo);
    drag(-2 * c.pulledTo, false);
    EXPECT_EQ(table.contentOffset().y(), c.pulledTo);
    EXPECT_EQ(headerText(), c.whilePulled);
    table.panGestureRecognizer()->simulateEnd(QPointF(0, -2 * c.pulledTo));
    EXPECT_EQ(owner.lastAnswer, c.answer);
    EXPECT_EQ(headerText(), c.afterRelease);
    EXPECT_EQ(owner.requested.size(), c.requests);
  }
  EXPECT_EQ(table.contentOffset().y(), -51);  // the strip stays in view
  EXPECT_EQ(table.headerView()->geometry().bottom() + 1, 51);
  EXPECT_TRUE(table.headerView()->arrowView()->isHidden());

  drag(300);  // pulled again while loading: ignored
  EXPECT_EQ(owner.requested.size(), 1u);
  EXPECT_EQ(owner.lastAnswer, 0);

  owner.reply(1, 20, 3);
  EXPECT_EQ(table.contentOffset().y(), 0);
  EXPECT_EQ(headerText(), "下拉可以刷新");
  EXPECT_FALSE(table.headerView()->arrowView()->isHidden());
}

TEST_F(PullToRefreshTest, ShortListLoadsTheNextPageWhilePulledUpUntilAllAreLoaded) {
  owner.reply(1, 3, 2);  // 132 points of rows and the footer: shorter than the table
  EXPECT_EQ(footerText(), "上拖加载更多");
  drag(-16, false);  // 8 points up: not yet
  EXPECT_TRUE(owner.requested.empty());
  table.panGestureRecognizer()->simulateChange(QPointF(0, -18));
  EXPECT_EQ(owner.requested, std::vector<long long>({2}));  // before the finger lifts
  EXPECT_EQ(footerText(), "正在加载..");
  EXPECT_TRUE(table.footerView()->arrowView()->isHidden());
  table.panGestureRecognizer()->simulateChange(QPointF(0, -200));
  table.panGestureRecognizer()->simulateEnd(QPointF(0, -200));
  EXPECT_EQ(owner.requested.size(), 1u);

  owner.reply(2, 3, 2);  // the counter reached pageTotal
  EXPECT_EQ(footerText(), "已加载全部数据");
  drag(-200);
  drag(200);
  EXPECT_EQ(footerText(), "已加载全部数据");
  EXPECT_EQ(owner.requested, std::vector<long long>({2, 1}));

  owner.reply(1, 3, 2);  // a refresh from page 1 opens paging again
  EXPECT_EQ(footerText(), "上拖加载更多");
}

TEST_F(PullToRefreshTest, LongListLoadsPastEightPointsBeyondItsEnd) {
  owner.reply(1, 20, 5);  // 880 + 40 points of content in a 440-point table
  const double end = table.contentSize().height() - 440;
  table.setContentOffset(QPointF(0, end + 8));
  EXPECT_TRUE(owner.requested.empty());
  table.setContentOffset(QPointF(0, end + 9));
  EXPECT_EQ(owner.requested, std::vector<long long>({2}));
  table.setContentOffset(QPointF(0, end));
  EXPECT_EQ(owner.requested.size(), 1u);
  owner.reply(2, 20, 5);
  EXPECT_EQ(table.numberOfRowsInSection(0), 40);
  EXPECT_EQ(footerText(), "上拖加载更多");
}

TEST_F(PullToRefreshTest, ReleaseFarBeyondTheFooterAnswersTwoWithoutChangingAnything) {
  owner.reply(1, 3, 9);
  table.footerView()->changeState(StateView::kAllLoaded);
  drag(-60);  // 30 points up, past 26, but all is loaded
  EXPECT_EQ(owner.lastAnswer, 0);
  table.reloadData(false);
  table.setContentOffset(QPointF(0, 30));  // code scrolls: the footer loads at once
  EXPECT_EQ(owner.requested.size(), 1u);
  table.footerView()->changeState(StateView::kIdle);
  EXPECT_EQ(table.tableViewDidEndDragging(), PullToRefreshTableView::kReleasedBeyondFooter);
}

// The wheel cannot pull past the end as a finger does: reaching the end
// with it loads the next page, once, and the wheel at the end of a list with
// every page in (or one loading) passes on. Pulling down stays a drag.
TEST_F(PullToRefreshTest, TheWheelReachingTheEndLoadsTheNextPage) {
  using testsupport::kNotch;
  table.show();
  auto notch = [&](int notches) { return testsupport::wheelAt(table, QPoint(160, 200), {0, -notches * kNotch}); };
  struct Case {
    const char* what;
    int rows;  // of each page
  };
  for (const Case c : {Case{"a list shorter than the table", 3}, Case{"a list longer than the table", 20}}) {
    SCOPED_TRACE(c.what);
    owner.requested.clear();
    owner.numberPage = 1;
    owner.reply(1, c.rows, 2);
    table.setContentOffset(QPointF(0, 0));
    for (int i = 0; i < 50 && owner.requested.empty(); ++i) notch(1);
    EXPECT_EQ(owner.requested, std::vector<long long>({2}));
    EXPECT_EQ(footerText(), "正在加载..");
    EXPECT_EQ(table.contentOffset().y(), table.maximumContentOffset().y()) << "no further than the end";
    EXPECT_FALSE(notch(1)) << "while the page loads the wheel passes on";
    EXPECT_EQ(owner.requested.size(), 1u);

    owner.reply(2, c.rows, 2);
    EXPECT_EQ(footerText(), "已加载全部数据");
    notch(50);
    EXPECT_EQ(table.contentOffset().y(), table.maximumContentOffset().y());
    EXPECT_FALSE(notch(1)) << "every page is in: the wheel passes on";
    EXPECT_EQ(owner.requested.size(), 1u);

    notch(-100);  // all the way up, and on
    EXPECT_EQ(table.contentOffset().y(), 0);
    EXPECT_EQ(headerText(), "下拉可以刷新");
    EXPECT_EQ(owner.requested.size(), 1u) << "no refresh";
    clock_.advance(platform::ScrollView::kWheelRest);
  }
  // A table whose owner does not page lets the wheel pass on and loads nothing.
  owner.numberPage = 1;
  owner.reply(1, 3, 2);
  table.setDelegate_PullUp(nullptr);
  EXPECT_FALSE(notch(1));
  EXPECT_EQ(footerText(), "上拖加载更多");
}

TEST(StateViewTest, StripIsFortyHighAndAnyOtherTypeIsAFooter) {
  StateView header(QRect(0, 7, 320, 90), 0);
  StateView other(QRect(0, 0, 200, 10), 7);
  EXPECT_EQ(header.geometry(), QRect(0, 7, 320, 40));
  EXPECT_EQ(other.viewType(), StateView::kFooter);
  EXPECT_EQ(other.stateLabel()->text(), "上拖加载更多");
  EXPECT_EQ(header.arrowView()->geometry(), QRect(14, 4, 32, 32));
  EXPECT_FALSE(header.arrowView()->image().isNull());
  EXPECT_TRUE(QRegularExpression("^上次刷新时间 \\d\\d-\\d\\d \\d\\d:\\d\\d$").match(header.timeLabel()->text()).hasMatch());

  platform::ScopedInstantAnimations instant;
  const std::vector<std::tuple<int, const char*, const char*, bool, double>> states = {
      {1, "释放刷新数据", "释放刷新数据", false, 180}, {3, "释放加载数据", "释放加载数据", false, 180},
      {2, "正在刷新..", "正在加载..", true, 180},     {4, "正在刷新..", "已加载全部数据", true, 180},
      {99, "下拉可以刷新", "上拖加载更多", false, 0},
  };
  for (const auto& [state, headerText, footerText, hidden, turn] : states) {
    SCOPED_TRACE(state);
    header.changeState(state);
    other.changeState(state);
    EXPECT_EQ(header.currentState(), state);
    EXPECT_EQ(header.stateLabel()->text(), headerText);
    EXPECT_EQ(other.stateLabel()->text(), footerText);
    EXPECT_EQ(header.arrowView()->isHidden(), hidden);
    if (!hidden) {
      EXPECT_EQ(header.arrowView()->rotation(), turn);
    }
  }
}

}  // namespace
