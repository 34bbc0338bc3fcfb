#pragma once
// A vertically scrolling list of rows in sections, in the manner of the
// phone's plain table view: a data source says how many sections and rows
// there are and gives the cell of a row; a delegate gives heights, section
// header and footer views, and hears of selection. Only the rows in sight
// have cells: a row that scrolls out gives its cell back to a pool, from
// which dequeueReusableCell hands it out for the next row, so a list of ten
// thousand rows costs the widgets of one screenful.
//
// Also: a table header and footer view, section headers that stay pinned at
// the top while their section scrolls under them, a strip of index letters
// at the right edge, single selection by tap, and swipe-to-delete for rows
// the data source lets edit.
#include "platform/ScrollView.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <compare>
#include <map>
#include <optional>
#include <vector>

namespace platform {

class TableIndexBar;
class TableView;

struct IndexPath {
  int section = 0;
  int row = 0;
  auto operator<=>(const IndexPath&) const = default;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView& tableView) { return 1; }
  virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
  // The cell for a row: one from tableView.dequeueReusableCell(identifier)
  // filled anew, or a new one. The table owns it from then on. Null gives
  // an empty row.
  virtual TableViewCell* cellForRowAtIndexPath(TableView& tableView, IndexPath indexPath) = 0;
  // A plain header showing this title when the delegate gives no view.
  virtual QString titleForHeaderInSection(TableView& tableView, int section) { return {}; }
  // The letters of the index strip (none: no strip).
  virtual QStringList sectionIndexTitlesForTableView(TableView& tableView) { return {}; }
  // The section that index title `title`, at position `index`, stands for.
  virtual int sectionForSectionIndexTitle(TableView& tableView, const QString& title, int index) { return index; }
  // Rows that answer true may be swiped open to show a delete button
  // (when the delegate's editing style for them is Delete).
  virtual bool canEditRowAtIndexPath(TableView& tableView, IndexPath indexPath) { return false; }
  // The delete button of a row was tapped.
  virtual void commitEditingStyle(TableView& tableView, TableViewCell::EditingStyle style, IndexPath indexPath) {}
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // Heights answer kAutomatic to take the table's own setting.
  static constexpr double kAutomatic = -1;
  virtual double heightForRowAtIndexPath(TableView& tableView, IndexPath indexPath) { return kAutomatic; }
  // Automatic: the table's section header height for a section with a
  // header view or title, else 0.
  virtual double heightForHeaderInSection(TableView& tableView, int section) { return kAutomatic; }
  virtual double heightForFooterInSection(TableView& tableView, int section) { return kAutomatic; }
  // A new view each time the header comes into sight; the table owns it.
  virtual QWidget* viewForHeaderInSection(TableView& tableView, int section) { return nullptr; }
  virtual QWidget* viewForFooterInSection(TableView& tableView, int section) { return nullptr; }
  virtual void willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath) {}
  virtual void didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) {}
  virtual void didDeselectRowAtIndexPath(TableView& tableView, IndexPath indexPath) {}
  virtual TableViewCell::EditingStyle editingStyleForRowAtIndexPath(TableView& tableView, IndexPath indexPath) {
    return TableViewCell::EditingStyle::Delete;
  }
  virtual QString titleForDeleteConfirmationButton(TableView& tableView, IndexPath indexPath);
};

class TableView : public ScrollView {
  Q_OBJECT
 public:
  enum class ScrollPosition { None, Top, Middle, Bottom };
  enum class SeparatorStyle { None, SingleLine };
  static constexpr double kDeleteButtonWidth = 80;

  explicit TableView(QWidget* parent = nullptr);
  ~TableView() override;

  void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
  TableViewDataSource* dataSource() const { return dataSource_.get(); }
  // Also the scroll view's delegate.
  void setDelegate(TableViewDelegate* delegate);
  TableViewDelegate* delegate() const { return delegate_.get(); }

  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height) { rowHeight_ = height; }
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
  double sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(double height) { sectionFooterHeight_ = height; }

  // Above the first section and below the last, at their own heights; the
  // table owns them (a replaced one is deleted).
  QWidget* tableHeaderView() const { return tableHeader_; }
  void setTableHeaderView(QWidget* view);
  QWidget* tableFooterView() const { return tableFooter_; }
  void setTableFooterView(QWidget* view);

  void setSeparatorStyle(SeparatorStyle style) { separatorStyle_ = style; }
  void setBackgroundColor(const QColor& color);
  QColor backgroundColor() const { return background_; }
  void setSectionIndexColor(const QColor& color);
  void setSectionIndexBackgroundColor(const QColor& color);
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

  // Asks the data source and delegate again for everything; clears the selection.
  void reloadData();
  // Rows the data source has just added (its counts include them already),
  // at their new index paths: only their heights are asked for, the rows
  // after them move down with their cells and selection, and every other
  // row keeps the height it had. A list that grows at its end (a chat's
  // arriving messages) so costs the new rows, not the whole list. Counts
  // that do not add up reload everything instead.
  void insertRowsAtIndexPaths(std::vector<IndexPath> indexPaths);
  // Rows whose content changed, the counts unchanged: only their heights are
  // asked for again and their cells made anew where in sight; the rows after
  // them move by what they grew or shrank, every other row keeps its height.
  // A row that changes size (a picture that arrived) so costs that row, not
  // the whole list. Counts that changed reload everything instead.
  void reloadRowsAtIndexPaths(std::vector<IndexPath> indexPaths);

  // --- what the table knows ----------------------------------------------------
  int numberOfSections() const { return static_cast<int>(sections_.size()); }
  int numberOfRowsInSection(int section) const;
  // A cell waiting for reuse under this identifier, made ready; null when none.
  TableViewCell* dequeueReusableCell(const QString& identifier);
  // The cell of a row in sight, else null.
  TableViewCell* cellForRowAtIndexPath(IndexPath indexPath) const;
  std::vector<TableViewCell*> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleRows() const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
  // The row at a point in content coordinates.
  std::optional<IndexPath> indexPathForRowAtPoint(QPointF point) const;
  // In content coordinates; empty for a row or section that does not exist.
  QRectF rectForRowAtIndexPath(IndexPath indexPath) const;
  QRectF rectForHeaderInSection(int section) const;
  // The header view of a section in sight, else null.
  QWidget* headerViewForSection(int section) const;
  // Cells the table holds now, in sight or waiting for reuse.
  int cellWidgetCount() const;

  void scrollToRowAtIndexPath(IndexPath indexPath, ScrollPosition position, bool animated);
  // Scrolls so that section's header (or first row) is at the top.
  void scrollToSection(int section, bool animated);

  // --- selection ----------------------------------------------------------------
  // Selects without telling the delegate, as on the phone; nullopt deselects.
  void selectRowAtIndexPath(std::optional<IndexPath> indexPath, bool animated, ScrollPosition position);
  void deselectRowAtIndexPath(IndexPath indexPath, bool animated);
  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  // As a user's tap on the row would: selects it and tells the delegate.
  void tapRowAtIndexPath(IndexPath indexPath);

  // --- index strip ----------------------------------------------------------------
  QStringList sectionIndexTitles() const { return indexTitles_; }
  // The strip at the right edge; hidden without titles.
  QWidget* sectionIndexView() const;
  // As a touch on index title `index` would: scrolls to its section.
  void touchSectionIndex(int index);

  // --- swipe to delete ------------------------------------------------------------
  // The row whose delete button shows, if any.
  std::optional<IndexPath> indexPathOfOpenRow() const;
  // Opens or closes a row's delete button as a swipe would.
  void setDeleteButtonShown(IndexPath indexPath, bool shown);

 protected:
  void contentOffsetDidChange() override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class TableViewCell;
  struct SectionGeometry {
    double top = 0;
    double headerHeight = 0;
    std::vector<double> rowTops;  // one per row, and the end of the last row
    double footerHeight = 0;
    double bottom() const { return rowTops.back() + footerHeight; }
  };
  // The largest offset at most limit at which the header pinned at the top
  // lies over no row of its section (a section's start, or a row's top less
  // that header's height).
  double restingOffsetAtOrAbove(double limit) const;

  void computeGeometry();
  // The content's height from the sections' geometry, with the footer view.
  void setContentHeightFromSections();
  // Whether the data source's counts are the table's plus the sorted rows inserted.
  bool countsAddUp(const std::vector<IndexPath>& inserted);
  // Brings back into view content that shrank under the visible area.
  void keepOffsetInRange();
  void layoutVisible();
  void layoutSectionViews(int firstSection, int lastSection);
  void placeCell(TableViewCell* cell, IndexPath indexPath);
  void enqueue(TableViewCell* cell);
  // Hides the cells enqueued since the last layout that no row took back.
  void hideCellsLeftInThePool();
  void placeFixedViews();
  void layoutIndexBar();
  QWidget* makeHeaderView(int section, bool footer);
  bool validIndexPath(IndexPath indexPath) const;

  // From the cells and the swipe recognizer.
  void cellPressed(TableViewCell* cell, QPointF global);
  void cellReleased(TableViewCell* cell, bool inside, QPointF global);
  void deleteButtonTapped(TableViewCell* cell);
  bool canSwipe(QPointF start, QPointF movement);
  void onSwipe();
  void closeOpenRow();

  WeakDelegate<TableViewDataSource> dataSource_;
  WeakDelegate<TableViewDelegate> delegate_;
  double rowHeight_ = 44;
  double sectionHeaderHeight_ = 22;
  double sectionFooterHeight_ = 0;
  SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
  QColor background_{Qt::white};
  bool allowsSelection_ = true;

  QPointer<QWidget> tableHeader_;
  QPointer<QWidget> tableFooter_;
  std::vector<SectionGeometry> sections_;
  double sectionsTop_ = 0;
  double sectionsBottom_ = 0;

  std::map<IndexPath, QPointer<TableViewCell>> visible_;
  QHash<QString, std::vector<QPointer<TableViewCell>>> pool_;
  // Cells enqueued but still shown until the layout under way ends.
  std::vector<QPointer<TableViewCell>> leftShown_;
  // The most rows ever in sight at once: how many cells the pool keeps.
  std::size_t mostVisible_ = 0;
  std::map<int, QPointer<QWidget>> headers_;
  std::map<int, QPointer<QWidget>> footers_;
  bool laying_ = false;

  std::optional<IndexPath> selected_;
  QPointer<TableViewCell> pressed_;
  QPointF pressedAt_;

  QStringList indexTitles_;
  TableIndexBar* indexBar_ = nullptr;

  class SwipeRecognizer;
  SwipeRecognizer* swipe_ = nullptr;
  std::optional<IndexPath> swipeRow_;
  std::optional<IndexPath> openRow_;
  double swipeStartReveal_ = 0;
};

}  // namespace platform
