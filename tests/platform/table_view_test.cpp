/*
 * Tests a table view that lays out sections of rows and headers from a data source, builds cells
 * only for the rows in sight and reuses them as it scrolls, and updates its layout in place on row
 * inserts and row reloads. One Rows object is both data source and delegate: the table asks it for
 * counts, headers, heights and cells, and it records what it was asked and what the table
 * reported, such as selections and deletions. Each test sets the rows, calls reloadData or an
 * insert or reload, and then checks geometry, cells and the records. Touch helpers drive taps,
 * drags and the index bar.
 */
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/SyntheticTouch.h"
#include "platform/TableIndexBar.h"
#include "platform/TableView.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>

using namespace platform;
namespace touch = platform::touch;

namespace {

// Sections of rows with fixed heights; records what the table asks and says.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  // One entry per section, each the number of its rows; the default is a single section of ten. A
  // negative count is tried as an empty section.
  std::vector<int> rows{10};
  // Titles for the index bar; once cleared and reloaded, the bar is no longer visible.
  QStringList index;
  std::vector<QString> headers;
  // Counts only cells built because no reused cell was waiting, so tests can bound how many the
  // table ever needed.
  int cellsMade = 0;
  std::vector<IndexPath> selected, deleted;
  bool editable = false;
  // Rows of another height than the table's 44; every height asked is kept.
  std::map<IndexPath, double> heights;
  // Cleared before an insert or reload so that a test sees exactly which rows the table measured
  // again.
  std::vector<IndexPath> heightsAsked;
  std::vector<IndexPath> cellsAsked;

  int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(rows.size()); }
  int numberOfRowsInSection(TableView&, int s) override { return rows[s]; }
  // Takes a waiting cell from the "row" queue first and builds one only when none is left, then
  // labels it "section-row" so that textOf can tell which row a cell shows.
  TableViewCell* cellForRowAtIndexPath(TableView& t, IndexPath ip) override {
    cellsAsked.push_back(ip);
    TableViewCell* cell = t.dequeueReusableCell("row");
    if (!cell) {
      cell = new TableViewCell("row");
      ++cellsMade;
    }
    cell->textLabel()->setText(QStringLiteral("%1-%2").arg(ip.section).arg(ip.row));
    return cell;
  }
  QString titleForHeaderInSection(TableView&, int s) override {
    return s < static_cast<int>(headers.size()) ? headers[s] : QString();
  }
  QStringList sectionIndexTitlesForTableView(TableView&) override { return index; }
  bool canEditRowAtIndexPath(TableView&, IndexPath) override { return editable; }
  void commitEditingStyle(TableView&, TableViewCell::EditingStyle, IndexPath ip) override { deleted.push_back(ip); }
  void didSelectRowAtIndexPath(TableView&, IndexPath ip) override { selected.push_back(ip); }
  // Rows missing from heights answer kAutomatic, which the tests read as the table's 44 points.
  double heightForRowAtIndexPath(TableView&, IndexPath ip) override {
    heightsAsked.push_back(ip);
    const auto it = heights.find(ip);
    return it == heights.end() ? kAutomatic : it->second;
  }
};

// A null cell gives an empty text, so a missing cell fails the comparison rather than crashing.
QString textOf(TableViewCell* cell) { return cell ? cell->textLabel()->text() : QString(); }

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 440 / 44 = 10 rows fill the height exactly.
    table.resize(320, 440);  // ten 44-point rows in sight
    table.setDataSource(&rows);
    table.setDelegate(&rows);
  }
  ScopedInstantAnimations instant;
  Rows rows;
  TableView table;
};

// 10000 rows of 44 give 440000 points. In steps of 37 the offset rarely falls on a row edge, so 11
// rows can be partly in sight. At the end the offset is 440000 - 440 = 439560 = 9990 * 44, so row
// 9990 is first.
TEST_F(TableViewTest, TenThousandRowsMakeOnlyTheCellsInSight) {
  rows.rows = {10000};
  table.reloadData();
  EXPECT_EQ(table.contentSize().height(), 440000);
  EXPECT_EQ(table.visibleCells().size(), 10u);
  for (double y = 0; y <= table.maximumContentOffset().y(); y += 37) table.setContentOffset(QPointF(0, y));
  EXPECT_LE(rows.cellsMade, 12);
  EXPECT_LE(table.cellWidgetCount(), 12 + 8);
  EXPECT_EQ(textOf(table.cellForRowAtIndexPath({0, 9999})), "0-9999");
  EXPECT_EQ(table.indexPathsForVisibleRows().front(), (IndexPath{0, 9990}));
}

// A cell that scrolls out is handed to the row scrolling in without being
// hidden and shown again (each of which posts its parent a layout request,
// matched by Qt against every event still waiting); a cell no row takes is
// hidden.
TEST_F(TableViewTest, ScrollingMovesCellsWithoutHidingThemAndHidesOnlyThoseLeftOver) {
  // Counts hide and show notifications on the cells first in sight; it returns false so each event
  // still reaches its cell.
  struct Flips : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::HideToParent || e->type() == QEvent::ShowToParent) ++count;
      return false;
    }
  } flips;
  rows.rows = {100};
  table.reloadData();
  const std::vector<TableViewCell*> cells = table.visibleCells();
  for (TableViewCell* cell : cells) cell->installEventFilter(&flips);
  // Offsets 132, 2200 and 2264: the last two jump far past every cell in use, so each is handed a
  // new row. At 2264 rows 51 to 61 are in sight, which includes row 52.
  for (double y : {44.0 * 3, 44.0 * 50, 44.0 * 51 + 20}) table.setContentOffset(QPointF(0, y));
  EXPECT_EQ(flips.count, 0);
  EXPECT_EQ(textOf(table.cellForRowAtIndexPath({0, 52})), "0-52");

  // Three rows leave most cells without a row; each child cell must be hidden exactly when it is
  // not among the visible ones.
  rows.rows = {3};
  table.reloadData();
  EXPECT_EQ(table.visibleCells().size(), 3u);
  for (TableViewCell* cell : table.findChildren<TableViewCell*>()) {
    const auto shown = table.visibleCells();
    EXPECT_EQ(cell->isHidden(), std::find(shown.begin(), shown.end(), cell) == shown.end());
  }
}

// At the end of 10000 rows, the new row 10000 of height 60 starts at 440000 and lengthens the
// content to 440060.
TEST_F(TableViewTest, ARowAddedAtTheEndOfALongListIsTheOnlyOneMeasured) {
  rows.rows = {10000};
  table.reloadData();
  table.setContentOffset(table.maximumContentOffset());
  rows.heightsAsked.clear();
  rows.rows = {10001};
  rows.heights[{0, 10000}] = 60;
  table.insertRowsAtIndexPaths({{0, 10000}});
  EXPECT_EQ(rows.heightsAsked, std::vector<IndexPath>{(IndexPath{0, 10000})});
  EXPECT_EQ(table.contentSize().height(), 440060);
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 10000}), QRectF(0, 440000, 320, 60));
  table.setContentOffset(table.maximumContentOffset());
  EXPECT_EQ(textOf(table.cellForRowAtIndexPath({0, 10000})), "0-10000");
}

TEST_F(TableViewTest, RowsBelowAnInsertedOneMoveDownWithTheirCellsSelectionAndSections) {
  rows.rows = {20, 3};
  rows.headers = {"", "B"};
  table.reloadData();
  table.selectRowAtIndexPath(IndexPath{0, 5}, false, TableView::ScrollPosition::None);
  QPointer<TableViewCell> fifth = table.cellForRowAtIndexPath({0, 5});
  ASSERT_TRUE(fifth);
  rows.heightsAsked.clear();
  rows.rows = {22, 3};
  rows.heights[{0, 2}] = 10;
  // Given out of order, the paths are measured in ascending order. Inserting at 2 moves the
  // selected row 5 to 6; row 7 comes after it and moves nothing.
  table.insertRowsAtIndexPaths({{0, 7}, {0, 2}});
  EXPECT_EQ(rows.heightsAsked, (std::vector<IndexPath>{{0, 2}, {0, 7}}));
  // The selected row is now the sixth, with a row of 10 more above it.
  EXPECT_EQ(table.indexPathForSelectedRow(), (IndexPath{0, 6}));
  EXPECT_EQ(table.cellForRowAtIndexPath({0, 6}), fifth.data());
  // Rows 0, 1, 3, 4 and 5 at 44 and the new row 2 at 10 lie above it: 5 * 44 + 10.
  EXPECT_EQ(fifth->geometry().y(), 5 * 44 + 10);
  EXPECT_TRUE(fifth->isSelected());
  EXPECT_EQ(textOf(table.cellForRowAtIndexPath({0, 2})), "0-2");
  // Row 7 is new and 44 high, so eight rows of 44 plus the 10-point row lie above row 9. Section 0
  // has no header text and takes no header space.
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 9}), QRectF(0, 8 * 44 + 10, 320, 44));
  EXPECT_EQ(table.rectForHeaderInSection(1), QRectF(0, 20 * 44 + 54, 320, 22));
  EXPECT_EQ(table.contentSize().height(), 20 * 44 + 54 + 22 + 3 * 44);

  // A height that changed later comes with a reload, which asks every row again.
  rows.heights[{0, 0}] = 100;
  table.reloadData();
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 1}), QRectF(0, 100, 320, 44));

  // Counts that do not add up are no insert: everything is asked again.
  rows.heightsAsked.clear();
  rows.rows = {30, 3};
  table.insertRowsAtIndexPaths({{0, 22}});
  EXPECT_EQ(rows.heightsAsked.size(), 33u);
  EXPECT_EQ(table.numberOfRowsInSection(0), 30);
}

TEST_F(TableViewTest, AReloadedRowIsMeasuredAndFilledAgainAndOnlyTheRowsAfterItMove) {
  rows.rows = {20, 3};
  rows.headers = {"", "B"};
  table.reloadData();
  QPointer<TableViewCell> fourth = table.cellForRowAtIndexPath({0, 3});
  ASSERT_TRUE(fourth);
  rows.heightsAsked.clear();
  rows.cellsAsked.clear();
  rows.heights[{0, 2}] = 100;
  // Only row 2 is measured and filled again; row 3 keeps its cell and moves down by 100 - 44.
  table.reloadRowsAtIndexPaths({{0, 2}});
  EXPECT_EQ(rows.heightsAsked, std::vector<IndexPath>{(IndexPath{0, 2})});
  EXPECT_EQ(rows.cellsAsked, std::vector<IndexPath>{(IndexPath{0, 2})}) << "the other rows keep their cells";
  EXPECT_EQ(table.cellForRowAtIndexPath({0, 3}), fourth.data());
  EXPECT_EQ(fourth->geometry().y(), 2 * 44 + 100);
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 1}), QRectF(0, 44, 320, 44));
  EXPECT_EQ(table.rectForHeaderInSection(1), QRectF(0, 19 * 44 + 100, 320, 22));
  EXPECT_EQ(table.contentSize().height(), 19 * 44 + 100 + 22 + 3 * 44);

  // A row at the end that shrinks leaves no empty space under the list.
  table.setContentOffset(table.maximumContentOffset());
  rows.heights[{1, 2}] = 10;
  table.reloadRowsAtIndexPaths({{1, 2}});
  EXPECT_EQ(table.contentSize().height(), 19 * 44 + 100 + 22 + 2 * 44 + 10);
  EXPECT_EQ(table.contentOffset(), table.maximumContentOffset());

  // Counts that changed are no reload of rows: everything is asked again.
  rows.heightsAsked.clear();
  rows.rows = {21, 3};
  table.reloadRowsAtIndexPaths({{0, 2}});
  EXPECT_EQ(rows.heightsAsked.size(), 24u);
}

// Layout: header A 0–22, rows 22–110, the empty section with no space, header C 110–132, rows
// 132–264. Point 10 lies in a header, 115 in header C and 264 just past the end, so none of them
// is a row.
TEST_F(TableViewTest, RowsHeadersAndPointsAgree) {
  rows.rows = {2, 0, 3};
  rows.headers = {"A", "", "C"};
  table.reloadData();
  // header A 22, rows 44; section 1 has nothing; header C 22.
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 1}), QRectF(0, 66, 320, 44));
  EXPECT_EQ(table.rectForHeaderInSection(2), QRectF(0, 110, 320, 22));
  EXPECT_EQ(table.rectForRowAtIndexPath({2, 2}), QRectF(0, 220, 320, 44));
  EXPECT_TRUE(table.rectForRowAtIndexPath({1, 0}).isNull());
  const std::vector<std::pair<double, std::optional<IndexPath>>> points = {
      {10, std::nullopt}, {22, IndexPath{0, 0}}, {109, IndexPath{0, 1}}, {115, std::nullopt},
      {132, IndexPath{2, 0}}, {263, IndexPath{2, 2}}, {264, std::nullopt}};
  for (const auto& [y, expected] : points) EXPECT_EQ(table.indexPathForRowAtPoint({5, y}), expected) << y;
}

// Section A runs 0–242: 22 of header and 5 * 44. At 230 its pinned header would reach 252, so it
// stops at 242 - 22 = 220.
TEST_F(TableViewTest, TopHeaderStaysPinnedUntilTheNextSectionPushesIt) {
  rows.rows = {5, 5};
  rows.headers = {"A", "B"};
  table.reloadData();
  table.setContentOffset(QPointF(0, 100));
  ASSERT_TRUE(table.headerViewForSection(0));
  EXPECT_EQ(table.headerViewForSection(0)->y(), 100);
  table.setContentOffset(QPointF(0, 230));  // section A ends at 242
  EXPECT_EQ(table.headerViewForSection(0)->y(), 220);
  EXPECT_EQ(qobject_cast<QLabel*>(table.headerViewForSection(1))->text(), "B");
}

// Without header texts, section 1 starts at 20 * 44 = 880. Section 2 would start at 1760, past the
// maximum offset of 45 * 44 - 440 = 1540.
TEST_F(TableViewTest, IndexLettersScrollToTheirSections) {
  rows.rows = {20, 20, 5};
  rows.index = {"A", "B", "C"};
  table.reloadData();
  auto* bar = static_cast<TableIndexBar*>(table.sectionIndexView());
  ASSERT_TRUE(bar->isVisibleTo(&table));
  touch::press(bar, bar->titleRect(1).center().toPoint());
  touch::release(bar, bar->titleRect(1).center().toPoint());
  EXPECT_EQ(table.contentOffset().y(), 880);
  table.touchSectionIndex(2);  // clamped to the end of the content
  EXPECT_EQ(table.contentOffset().y(), table.maximumContentOffset().y());
  rows.index.clear();
  table.reloadData();
  EXPECT_FALSE(bar->isVisibleTo(&table));
}

// A drag 100 points up over row 5 moves the content and selects nothing.
TEST_F(TableViewTest, TapSelectsButADragScrollsWithoutSelecting) {
  rows.rows = {30};
  table.reloadData();
  touch::tap(table.cellForRowAtIndexPath({0, 3}));
  ASSERT_EQ(rows.selected.size(), 1u);
  EXPECT_EQ(rows.selected[0], (IndexPath{0, 3}));
  EXPECT_TRUE(table.cellForRowAtIndexPath({0, 3})->isSelected());

  TableViewCell* cell = table.cellForRowAtIndexPath({0, 5});
  touch::drag(cell, QPoint(100, 30), QPoint(100, -70));
  EXPECT_EQ(rows.selected.size(), 1u);
  EXPECT_GT(table.contentOffset().y(), 0);
  table.deselectRowAtIndexPath({0, 3}, true);
  EXPECT_FALSE(table.indexPathForSelectedRow());
}

// A leftward drag of 150 points over a row that cannot be edited opens nothing.
TEST_F(TableViewTest, SwipeLeftOpensTheDeleteButtonOfEditableRowsOnly) {
  rows.rows = {5};
  table.reloadData();
  touch::drag(table.cellForRowAtIndexPath({0, 1}), QPoint(300, 20), QPoint(150, 22));
  EXPECT_FALSE(table.indexPathOfOpenRow());

  rows.editable = true;
  touch::drag(table.cellForRowAtIndexPath({0, 1}), QPoint(300, 20), QPoint(150, 22));
  ASSERT_EQ(table.indexPathOfOpenRow(), (IndexPath{0, 1}));
  TableViewCell* cell = table.cellForRowAtIndexPath({0, 1});
  EXPECT_EQ(cell->contentView()->x(), -TableView::kDeleteButtonWidth);
  EXPECT_EQ(cell->deleteButton()->title(), "删除");

  // A tap on another row only closes the open row; the delegate hears no selection.
  touch::tap(table.cellForRowAtIndexPath({0, 3}));  // a tap elsewhere only closes it
  EXPECT_FALSE(table.indexPathOfOpenRow());
  EXPECT_TRUE(rows.selected.empty());

  table.setDeleteButtonShown({0, 2}, true);
  touch::tap(table.cellForRowAtIndexPath({0, 2})->deleteButton());
  EXPECT_EQ(rows.deleted, std::vector<IndexPath>({{0, 2}}));
}

// The two rows fill 88 of 440 points, yet the drag still moves the content: 120 down gives -60,
// and moving back to -40 gives 20.
TEST_F(TableViewTest, AShortListStillBouncesAndAnInsetHoldsThePull) {
  rows.rows = {2};
  table.reloadData();
  PanGestureRecognizer* pan = table.panGestureRecognizer();
  ASSERT_TRUE(pan->simulateBegin(QPointF(100, 50)));
  pan->simulateChange(QPointF(0, 120));
  EXPECT_EQ(table.contentOffset().y(), -60);  // half the drag past the top
  pan->simulateChange(QPointF(0, -40));
  EXPECT_EQ(table.contentOffset().y(), 20);
  pan->simulateChange(QPointF(0, 120));
  // With a top inset of 60 set during the pull, the release rests at -60, the inset's edge,
  // instead of springing back to 0.
  table.setContentInset(QMarginsF(0, 60, 0, 0));  // held while dragging...
  pan->simulateEnd(QPointF(0, 120));
  EXPECT_EQ(table.contentOffset().y(), -60);  // ...and the release rests there
  table.setContentInset(QMarginsF());
  EXPECT_EQ(table.contentOffset().y(), 0);
}

// A table with no data source has no sections. The count of -3 is read as no rows, and a tap or a
// scroll to a row that does not exist selects nothing.
TEST_F(TableViewTest, NoDataSourceOrEmptyAnswersGiveAnEmptyTable) {
  TableView bare;
  bare.resize(320, 200);
  bare.reloadData();
  EXPECT_EQ(bare.numberOfSections(), 0);
  rows.rows = {-3, 0};
  table.reloadData();
  EXPECT_EQ(table.numberOfRowsInSection(0), 0);
  EXPECT_TRUE(table.visibleCells().empty());
  table.tapRowAtIndexPath({0, 0});
  table.scrollToRowAtIndexPath({5, 5}, TableView::ScrollPosition::Top, false);
  EXPECT_TRUE(rows.selected.empty());
}

}  // namespace

// Sections of 1 and 2 rows near the end are too short to reach the top, so a jump to them stops at
// the end of the list.
TEST_F(TableViewTest, AfterAnIndexJumpNoPinnedHeaderCoversARowOfItsSection) {
  // The last sections are too short to come to the top: the jump stops at the
  // end of the list, where the section then at the top would have its header
  // pinned over the part of its row still in sight.
  rows.rows = {20, 1, 2, 2, 2};
  rows.headers = {"A", "J", "S", "Y", "Z"};
  rows.index = {"A", "J", "S", "Y", "Z"};
  table.show();
  table.reloadData();
  auto* bar = static_cast<TableIndexBar*>(table.sectionIndexView());
  // Jumps go down and up in turn and end on section 4 again, so each one starts from a different
  // offset.
  for (int target : {4, 3, 0, 2, 1, 4}) {
    SCOPED_TRACE(target);
    const QPoint at = bar->titleRect(target).center().toPoint();
    touch::press(bar, at);
    touch::release(bar, at);
    const double top = table.contentOffset().y();
    const QRectF sight(0, top, table.width(), table.height());
    ASSERT_TRUE(table.headerViewForSection(target));
    EXPECT_TRUE(sight.contains(table.rectForHeaderInSection(target))) << "the section's header is in sight";
    EXPECT_TRUE(sight.intersects(table.rectForRowAtIndexPath({target, 0}))) << "and its first row";
    for (int s = 0; s < table.numberOfSections(); ++s) {
      QWidget* header = table.headerViewForSection(s);
      if (!header) continue;
      // The header's lower edge never cuts through a row of its section: a
      // row is wholly under it (as good as scrolled away) or wholly below it.
      const double edge = header->geometry().bottom() + 1;
      for (int r = 0; r < table.numberOfRowsInSection(s); ++r) {
        const QRectF row = table.rectForRowAtIndexPath({s, r});
        EXPECT_FALSE(row.top() < edge && row.bottom() > edge)
            << "row " << s << "-" << r << " at " << row.top() << " half under the header of its section at "
            << header->y();
      }
    }
  }
}
