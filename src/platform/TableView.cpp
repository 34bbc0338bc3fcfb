/*
 * A scrolling list of sections and rows that keeps widgets only for the cells in sight.
 * computeGeometry asks the data source and delegate for counts and heights once and stores each
 * section's top, header and footer heights and its row tops. Later lookups binary-search these
 * tops. layoutVisible runs after offset changes, resizes and data changes. It maps the visible
 * band to index paths, pools cells that left it, places or fetches the rest, and positions headers
 * with the top one pinned. Insertions and row reloads patch the stored tops when the counts agree,
 * and fall back to reloadData otherwise.
 */
#include "platform/TableView.h"

#include "platform/AppStyle.h"
#include "platform/Label.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/TableIndexBar.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Cells kept for reuse beyond those a screenful needs.
constexpr std::size_t kSparePooledCells = 8;
// How far a touch may move and still be a tap, as for the tap recognizer.
constexpr double kTapSlop = 10;

// Turns the delegate's kAutomatic into the table's default height and clamps any other answer at
// zero, so row tops never run backwards; -5 becomes 0.
double resolved(double asked, double fallback) { return asked == TableViewDelegate::kAutomatic ? fallback : std::max(0.0, asked); }
}  // namespace

QString TableViewDelegate::titleForDeleteConfirmationButton(TableView&, IndexPath) {
  return QStringLiteral("删除");
}

// A sideways drag on an editable row: it begins only where the table lets it
// (see canSwipe), so an up-and-down drag is left to the scrolling.
class TableView::SwipeRecognizer final : public PanGestureRecognizer {
 public:
  SwipeRecognizer(TableView* table, Action action) : PanGestureRecognizer(std::move(action)), table_(table) {}
  // The start point is treated as global and mapped into the view when there is one, so canSwipe
  // gets view coordinates.
  QPointF startInView() const { return view() ? QPointF(view()->mapFromGlobal(startGlobal_)) : startGlobal_; }

 protected:
  // Asked before the pan begins: the table decides from where the touch started and how it has
  // moved, so a vertical drag fails here and stays with the scrolling.
  bool shouldBeginTouch() const override { return table_->canSwipe(startInView(), translationInView()); }

 private:
  TableView* table_;
};

// The index strip and swipe recognizer belong to the table itself rather than to its content view;
// the strip stays hidden until reloadData gives it titles.
TableView::TableView(QWidget* parent) : ScrollView(parent) {
  setAlwaysBounceVertical(true);
  indexBar_ = new TableIndexBar(this);
  indexBar_->hide();
  indexBar_->setOnTouch([this](int i) { touchSectionIndex(i); });
  swipe_ = new SwipeRecognizer(this, [this](GestureRecognizer&) { onSwipe(); });
  addGestureRecognizer(this, swipe_);
}

TableView::~TableView() = default;

void TableView::setDelegate(TableViewDelegate* delegate) {
  delegate_ = delegate;
  ScrollView::setDelegate(delegate);
}

void TableView::setTableHeaderView(QWidget* view) {
  // The replaced view is destroyed through deleteLater, so it stays alive until control returns to
  // the event loop. Geometry is rebuilt because every section top starts below the header view.
  if (tableHeader_ && tableHeader_ != view) tableHeader_->deleteLater();
  tableHeader_ = view;
  if (view) addSubview(view);
  computeGeometry();
  layoutVisible();
}

void TableView::setTableFooterView(QWidget* view) {
  if (tableFooter_ && tableFooter_ != view) tableFooter_->deleteLater();
  tableFooter_ = view;
  if (view) addSubview(view);
  computeGeometry();
  layoutVisible();
}

void TableView::setBackgroundColor(const QColor& color) {
  background_ = color;
  update();
}

void TableView::setSectionIndexColor(const QColor& color) { indexBar_->setTextColor(color); }
void TableView::setSectionIndexBackgroundColor(const QColor& color) { indexBar_->setBackgroundColor(color); }

// --- data ----------------------------------------------------------------------

void TableView::reloadData() {
  // Everything keyed by old index paths is dropped first: the open delete row, the selection, the
  // pressed cell, every visible cell (sent to the pool) and every section view.
  closeOpenRow();
  selected_.reset();
  pressed_ = nullptr;
  // The QPointer copy is taken before erasing, so enqueue still gets the cell; a cell already
  // deleted elsewhere is just forgotten.
  for (auto it = visible_.begin(); it != visible_.end();) {
    QPointer<TableViewCell> cell = it->second;
    it = visible_.erase(it);
    if (cell) enqueue(cell);
  }
  for (auto* views : {&headers_, &footers_}) {
    for (auto& [section, view] : *views) {
      if (!view) continue;
      view->hide();
      view->deleteLater();
    }
    views->clear();
  }
  TableViewDataSource* ds = dataSource();
  indexTitles_ = ds ? ds->sectionIndexTitlesForTableView(*this) : QStringList();
  indexBar_->setTitles(indexTitles_);
  layoutIndexBar();
  computeGeometry();
  keepOffsetInRange();
  layoutVisible();
  hideCellsLeftInThePool();  // when a layout was already under way
}

// Pulls the offset back to the end when the content shrank beneath it, but not while the user is
// dragging.
void TableView::keepOffsetInRange() {
  const double maxY = maximumContentOffset().y();
  if (!isDragging() && contentOffset().y() > maxY) setContentOffset(QPointF(contentOffset().x(), maxY));
}

// Lays sections end to end from below the table header view; each section is header, rows, then
// footer. rowTops has one more entry than there are rows, and the last entry is the bottom of the
// last row and the top of the footer. Example: header view 40, one titled section with header 28,
// two rows of 44, footer 0 gives top 40, rowTops {68, 112, 156} and sectionsBottom_ 156.
void TableView::computeGeometry() {
  sections_.clear();
  TableViewDataSource* ds = dataSource();
  TableViewDelegate* dg = delegate();
  const int count = ds ? std::max(0, ds->numberOfSectionsInTableView(*this)) : 0;
  double y = tableHeader_ ? tableHeader_->height() : 0;
  sectionsTop_ = y;
  sections_.reserve(count);
  for (int s = 0; s < count; ++s) {
    SectionGeometry g;
    g.top = y;
    // A section whose title is empty gets no header space unless the delegate asks for some.
    const double automaticHeader = ds->titleForHeaderInSection(*this, s).isEmpty() ? 0 : sectionHeaderHeight_;
    g.headerHeight = resolved(dg ? dg->heightForHeaderInSection(*this, s) : TableViewDelegate::kAutomatic, automaticHeader);
    y += g.headerHeight;
    const int rows = std::max(0, ds->numberOfRowsInSection(*this, s));
    g.rowTops.reserve(rows + 1);
    for (int r = 0; r < rows; ++r) {
      g.rowTops.push_back(y);
      y += resolved(dg ? dg->heightForRowAtIndexPath(*this, {s, r}) : TableViewDelegate::kAutomatic, rowHeight_);
    }
    g.rowTops.push_back(y);
    g.footerHeight = resolved(dg ? dg->heightForFooterInSection(*this, s) : TableViewDelegate::kAutomatic, sectionFooterHeight_);
    y += g.footerHeight;
    sections_.push_back(std::move(g));
  }
  sectionsBottom_ = y;
  setContentHeightFromSections();
}

void TableView::setContentHeightFromSections() {
  // The content height includes the footer view below the sections; placeFixedViews then moves
  // that footer to the new bottom.
  setContentSize(QSizeF(width(), sectionsBottom_ + (tableFooter_ ? tableFooter_->height() : 0)));
  placeFixedViews();
}

// Checks, section by section, that the data source's counts equal the stored counts plus the
// insertions, and that each section's inserted rows fit in its new count. An insertion for a
// section past the last leaves next short of the end and fails. With no insertions it checks that
// nothing changed. Example: a 3-row section with rows 1 and 4 inserted needs the data source to
// say 5, and 4 < 5 holds.
bool TableView::countsAddUp(const std::vector<IndexPath>& inserted) {
  TableViewDataSource* ds = dataSource();
  if (!ds || std::max(0, ds->numberOfSectionsInTableView(*this)) != numberOfSections()) return false;
  auto next = inserted.begin();
  for (int s = 0; s < numberOfSections(); ++s) {
    // Relies on inserted being sorted: the run for section s runs from next up to the first path
    // of another section.
    const auto end = std::find_if(next, inserted.end(), [s](const IndexPath& ip) { return ip.section != s; });
    const int rows = std::max(0, ds->numberOfRowsInSection(*this, s));
    if (rows != numberOfRowsInSection(s) + (end - next)) return false;
    if (next != end && (next->row < 0 || (end - 1)->row >= rows)) return false;
    next = end;
  }
  return next == inserted.end();
}

void TableView::insertRowsAtIndexPaths(std::vector<IndexPath> indexPaths) {
  // Sorting and removing duplicates makes the range searches below valid and counts each inserted
  // row once.
  std::sort(indexPaths.begin(), indexPaths.end());
  indexPaths.erase(std::unique(indexPaths.begin(), indexPaths.end()), indexPaths.end());
  if (indexPaths.empty()) return;
  // When the counts do not match the insertions, the stored geometry cannot be patched, so
  // everything is rebuilt.
  if (!countsAddUp(indexPaths)) return reloadData();
  closeOpenRow();
  TableViewDelegate* dg = delegate();
  auto insertedIn = [&indexPaths](int section) {
    return std::equal_range(indexPaths.begin(), indexPaths.end(), IndexPath{section, 0},
                            [](const IndexPath& a, const IndexPath& b) { return a.section < b.section; });
  };
  // Each section's rows from its first inserted one on are measured anew:
  // the inserted ones asked for, the others keeping their heights. Sections
  // below move down by what the ones above grew.
  double shift = 0;
  for (int s = 0; s < numberOfSections(); ++s) {
    SectionGeometry& g = sections_[s];
    if (shift != 0) {
      g.top += shift;
      for (double& top : g.rowTops) top += shift;
    }
    const auto [begin, end] = insertedIn(s);
    if (begin == end) continue;
    const int first = begin->row;
    // Example: 4 old rows with rows 1 and 3 inserted gives first 1 and newRows 6. The old heights
    // of rows 1 to 3 are kept, and new rows 1 to 5 take asked, kept, asked, kept, kept heights in
    // turn.
    const int oldRows = static_cast<int>(g.rowTops.size()) - 1;
    const int newRows = oldRows + static_cast<int>(end - begin);
    const double oldEnd = g.rowTops.back();
    std::vector<double> kept;
    kept.reserve(std::max(0, oldRows - first));
    for (int r = first; r < oldRows; ++r) kept.push_back(g.rowTops[r + 1] - g.rowTops[r]);
    // Keeps the tops up to and including row first's, which stays where the old row at that
    // position began.
    g.rowTops.resize(first + 1);
    g.rowTops.reserve(newRows + 1);
    double y = g.rowTops.back();
    auto next = begin;
    std::size_t k = 0;
    for (int r = first; r < newRows; ++r) {
      if (next != end && next->row == r) {
        y += resolved(dg ? dg->heightForRowAtIndexPath(*this, {s, r}) : TableViewDelegate::kAutomatic, rowHeight_);
        ++next;
      } else {
        y += kept[k++];
      }
      g.rowTops.push_back(y);
    }
    // What this section grew by moves every later section and, through sectionsBottom_, the table
    // footer view.
    shift += y - oldEnd;
  }
  sectionsBottom_ += shift;
  setContentHeightFromSections();

  // Rows below an inserted one now stand further down.
  auto movedTo = [&](IndexPath ip) {
    const auto [begin, end] = insertedIn(ip.section);
    for (auto it = begin; it != end && it->row <= ip.row; ++it) ++ip.row;
    return ip;
  };
  std::map<IndexPath, QPointer<TableViewCell>> visible;
  // Visible cells are rekeyed rather than reloaded, so the widgets already shown stay.
  // layoutVisible then moves them to their new rows and fetches cells for inserted rows in sight.
  for (auto& [ip, cell] : visible_) visible.emplace(movedTo(ip), std::move(cell));
  visible_ = std::move(visible);
  if (selected_) selected_ = movedTo(*selected_);
  if (swipeRow_) swipeRow_ = movedTo(*swipeRow_);
  layoutVisible();
}

void TableView::reloadRowsAtIndexPaths(std::vector<IndexPath> indexPaths) {
  std::sort(indexPaths.begin(), indexPaths.end());
  indexPaths.erase(std::unique(indexPaths.begin(), indexPaths.end()), indexPaths.end());
  if (indexPaths.empty()) return;
  // Only the heights of the named rows may change. Changed counts mean a full reload, and any path
  // that is not a valid row makes the call do nothing.
  if (!countsAddUp({})) return reloadData();
  if (!std::all_of(indexPaths.begin(), indexPaths.end(), [this](IndexPath ip) { return validIndexPath(ip); })) return;
  if (openRow_ && std::binary_search(indexPaths.begin(), indexPaths.end(), *openRow_)) closeOpenRow();
  TableViewDelegate* dg = delegate();
  // From the first reloaded row on, each row keeps its height unless it is
  // reloaded, and stands below the row before it.
  double shift = 0;
  auto next = indexPaths.begin();
  for (int s = indexPaths.front().section; s < numberOfSections(); ++s) {
    if (shift == 0 && next == indexPaths.end()) break;  // nothing further moves
    SectionGeometry& g = sections_[s];
    g.top += shift;
    const int first = next != indexPaths.end() && next->section == s ? next->row : 0;
    if (shift != 0)
      for (int r = 0; r < first; ++r) g.rowTops[r] += shift;
    // oldTop carries each row's top from before the shift, because rowTops[r] is overwritten
    // before row r's height is worked out.
    double oldTop = g.rowTops[first];
    g.rowTops[first] += shift;
    for (int r = first; r + 1 < static_cast<int>(g.rowTops.size()); ++r) {
      const double oldBottom = g.rowTops[r + 1];
      double height = oldBottom - oldTop;
      if (next != indexPaths.end() && *next == IndexPath{s, r}) {
        height = resolved(dg ? dg->heightForRowAtIndexPath(*this, {s, r}) : TableViewDelegate::kAutomatic, rowHeight_);
        ++next;
      }
      g.rowTops[r + 1] = g.rowTops[r] + height;
      oldTop = oldBottom;
    }
    // shift is how far this section's end moved, counting sections above. For example, one
    // reloaded row growing from 44 to 60 makes it 16, and every later row, footer and section
    // moves by that much.
    shift = g.rowTops.back() - oldTop;
  }
  sectionsBottom_ += shift;
  setContentHeightFromSections();

  // The reloaded rows in sight get their cells from the data source again.
  for (const IndexPath& ip : indexPaths) {
    auto it = visible_.find(ip);
    if (it == visible_.end()) continue;
    QPointer<TableViewCell> cell = it->second;
    visible_.erase(it);
    if (cell) enqueue(cell);
  }
  keepOffsetInRange();
  layoutVisible();
  hideCellsLeftInThePool();  // when a layout was already under way
}

void TableView::placeFixedViews() {
  if (tableHeader_) tableHeader_->setGeometry(0, 0, width(), tableHeader_->height());
  if (tableFooter_) tableFooter_->setGeometry(0, qRound(sectionsBottom_), width(), tableFooter_->height());
}

int TableView::numberOfRowsInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int>(sections_[section].rowTops.size()) - 1;
}

bool TableView::validIndexPath(IndexPath ip) const {
  return ip.section >= 0 && ip.section < numberOfSections() && ip.row >= 0 && ip.row < numberOfRowsInSection(ip.section);
}

QRectF TableView::rectForRowAtIndexPath(IndexPath ip) const {
  if (!validIndexPath(ip)) return {};
  const auto& tops = sections_[ip.section].rowTops;
  return QRectF(0, tops[ip.row], width(), tops[ip.row + 1] - tops[ip.row]);
}

QRectF TableView::rectForHeaderInSection(int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  return QRectF(0, sections_[section].top, width(), sections_[section].headerHeight);
}

// Finds the first section that does not end at or above y, then the last row top at or above y. A
// point in a header, in a footer or past the last section gives no row.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(QPointF point) const {
  const double y = point.y();
  auto s = std::partition_point(sections_.begin(), sections_.end(), [y](const SectionGeometry& g) { return g.bottom() <= y; });
  if (s == sections_.end() || y < s->rowTops.front()) return std::nullopt;
  const auto& tops = s->rowTops;
  auto r = std::upper_bound(tops.begin(), tops.end(), y);
  if (r == tops.begin() || r == tops.end()) return std::nullopt;
  return IndexPath{static_cast<int>(s - sections_.begin()), static_cast<int>(r - tops.begin()) - 1};
}

// --- cells in sight ----------------------------------------------------------

TableViewCell* TableView::dequeueReusableCell(const QString& identifier) {
  // Takes the most recently pooled cell for the identifier and skips entries whose widget is gone.
  // A cell handed out may still be shown from leftShown_, so reusing it within the same layout
  // never hides it.
  auto it = pool_.find(identifier);
  if (it == pool_.end()) return nullptr;
  auto& cells = it.value();
  while (!cells.empty()) {
    QPointer<TableViewCell> cell = cells.back();
    cells.pop_back();
    if (!cell) continue;
    cell->prepareForReuse();
    return cell;
  }
  return nullptr;
}

// A cell with no identifier, or one past the pool size, is destroyed. The pool size is the most
// rows ever in sight plus 8: if 12 rows were once in sight, each identifier keeps up to 20. Other
// cells stay shown in the pool and are listed for hideCellsLeftInThePool.
void TableView::enqueue(TableViewCell* cell) {
  cell->setHighlighted(false);
  cell->setTableView(nullptr);
  if (pressed_ == cell) pressed_ = nullptr;
  const QString id = cell->reuseIdentifier();
  auto& cells = pool_[id];
  if (id.isEmpty() || cells.size() >= mostVisible_ + kSparePooledCells) {
    cell->hide();
    cell->deleteLater();
    return;
  }
  // Hidden only if the layout under way hands it to no other row: a cell
  // that scrolls out as another scrolls in just moves, and hiding and
  // showing it again would each post the content a layout request, which
  // Qt matches against every event still waiting.
  cells.emplace_back(cell);
  leftShown_.emplace_back(cell);
}

void TableView::hideCellsLeftInThePool() {
  // A pooled cell taken again got setTableView(this) in placeCell, so only cells still without a
  // table are hidden.
  for (const QPointer<TableViewCell>& cell : std::exchange(leftShown_, {}))
    if (cell && !cell->tableView()) cell->hide();
}

void TableView::placeCell(TableViewCell* cell, IndexPath ip) {
  const QRectF r = rectForRowAtIndexPath(ip);
  if (cell->parentWidget() != contentView()) cell->setParent(contentView());
  cell->setTableView(this);
  // Top and bottom are rounded separately and then subtracted, so neighbouring rows share an edge
  // with no gap or overlap; tops 10.4 and 54.6 give y 10 and height 45.
  cell->setGeometry(0, qRound(r.y()), width(), qRound(r.bottom()) - qRound(r.y()));
  cell->setSelected(selected_ == ip);
  cell->setSeparatorHidden(separatorStyle_ == SeparatorStyle::None);
  cell->show();
}

void TableView::layoutVisible() {
  // A call made while a layout is under way returns at once, so visible_ is not changed under the
  // loops below.
  if (laying_) return;
  laying_ = true;
  const double top = contentOffset().y();
  const double bottom = top + height();
  std::vector<IndexPath> wanted;
  int firstSection = -1, lastSection = -1;
  // Skips sections that end at or above the top edge and stops at the first that starts at or
  // below the bottom. Wanted comes out sorted, as the binary_search below needs. Example: rowTops
  // {0,44,88,132}, top 50 and bottom 100 give first 1 and end 3, so rows 1 and 2.
  auto s = std::partition_point(sections_.begin(), sections_.end(), [top](const SectionGeometry& g) { return g.bottom() <= top; });
  for (; s != sections_.end() && s->top < bottom; ++s) {
    const int section = static_cast<int>(s - sections_.begin());
    if (firstSection < 0) firstSection = section;
    lastSection = section;
    const auto& tops = s->rowTops;
    const auto first = std::upper_bound(tops.begin() + 1, tops.end(), top) - (tops.begin() + 1);
    const auto end = std::lower_bound(tops.begin(), tops.end() - 1, bottom) - tops.begin();
    for (auto r = first; r < end; ++r) wanted.push_back({section, static_cast<int>(r)});
  }
  // The most rows ever needed at once sets the pool size in enqueue.
  mostVisible_ = std::max(mostVisible_, wanted.size());

  // Cells that left the band are released before new ones are fetched, so dequeueReusableCell can
  // hand a cell that just scrolled out to a row that just scrolled in.
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (!std::binary_search(wanted.begin(), wanted.end(), it->first)) {
      QPointer<TableViewCell> cell = it->second;
      it = visible_.erase(it);
      if (cell) enqueue(cell);
    } else {
      ++it;
    }
  }
  TableViewDataSource* ds = dataSource();
  for (const IndexPath& ip : wanted) {
    auto it = visible_.find(ip);
    if (it != visible_.end() && it->second) {
      placeCell(it->second, ip);
      continue;
    }
    // A data source that returns no cell gets an empty TableViewCell, so every wanted row has a
    // widget. willDisplayCell runs only for newly attached cells, not for those merely re-placed.
    TableViewCell* cell = ds ? ds->cellForRowAtIndexPath(*this, ip) : nullptr;
    if (!cell) cell = new TableViewCell();
    visible_[ip] = cell;
    placeCell(cell, ip);
    if (TableViewDelegate* dg = delegate()) dg->willDisplayCell(*this, *cell, ip);
  }
  hideCellsLeftInThePool();
  layoutSectionViews(firstSection, lastSection);
  laying_ = false;
}

QWidget* TableView::makeHeaderView(int section, bool footer) {
  TableViewDelegate* dg = delegate();
  // The delegate's view wins. Failing that, a header (never a footer) gets a styled label with the
  // data source's title, and an empty title leaves the header space blank.
  QWidget* v = dg ? (footer ? dg->viewForFooterInSection(*this, section) : dg->viewForHeaderInSection(*this, section)) : nullptr;
  if (!v && !footer && dataSource()) {
    const QString title = dataSource()->titleForHeaderInSection(*this, section);
    if (!title.isEmpty()) {
      auto* label = new Label(title);
      label->setFont(style::font(14, QFont::DemiBold));
      label->setContentsMargins(15, 0, 15, 0);
      label->setAutoFillBackground(true);
      QPalette pal = label->palette();
      pal.setColor(QPalette::Window, style::groupBackground());
      pal.setColor(QPalette::WindowText, style::textSecondary());
      label->setPalette(pal);
      v = label;
    }
  }
  if (v) {
    v->setParent(contentView());
    v->show();
  }
  return v;
}

// Headers of the sections in sight; the one of the top section stays pinned
// under the top edge until the end of its section pushes it away.
void TableView::layoutSectionViews(int firstSection, int lastSection) {
  auto inRange = [&](int s) { return firstSection >= 0 && s >= firstSection && s <= lastSection; };
  for (auto* views : {&headers_, &footers_}) {
    for (auto it = views->begin(); it != views->end();) {
      if (!inRange(it->first)) {
        if (QWidget* gone = it->second) {
          gone->hide();
          gone->deleteLater();
        }
        it = views->erase(it);
      } else {
        ++it;
      }
    }
  }
  if (firstSection < 0) return;
  // Content coordinate of the visible top edge below the inset.
  const double pinTop = contentOffset().y() + contentInset().top();
  for (int s = firstSection; s <= lastSection; ++s) {
    const SectionGeometry& g = sections_[s];
    if (g.headerHeight > 0) {
      auto& header = headers_[s];
      if (!header) header = makeHeaderView(s, false);
      if (header) {
        double y = g.top;
        // A header above the top edge sticks to it, but no lower than where its bottom meets the
        // section's end. For a section from 100 to 400 with header 30, pinTop 250 gives y 250 and
        // pinTop 390 gives 370.
        if (pinTop > y) y = std::min(pinTop, g.bottom() - g.headerHeight);
        header->setGeometry(0, qRound(y), width(), qRound(g.headerHeight));
        // Raised so the pinned header paints over the cells scrolling under it.
        header->raise();
      }
    }
    if (g.footerHeight > 0) {
      auto& footer = footers_[s];
      if (!footer) footer = makeHeaderView(s, true);
      if (footer) footer->setGeometry(0, qRound(g.rowTops.back()), width(), qRound(g.footerHeight));
    }
  }
}

TableViewCell* TableView::cellForRowAtIndexPath(IndexPath ip) const {
  auto it = visible_.find(ip);
  return it == visible_.end() ? nullptr : it->second.data();
}

std::vector<TableViewCell*> TableView::visibleCells() const {
  std::vector<TableViewCell*> out;
  for (const auto& [ip, cell] : visible_)
    if (cell) out.push_back(cell);
  return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
  std::vector<IndexPath> out;
  for (const auto& [ip, cell] : visible_) out.push_back(ip);
  return out;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
  for (const auto& [ip, c] : visible_)
    if (c == cell) return ip;
  return std::nullopt;
}

QWidget* TableView::headerViewForSection(int section) const {
  auto it = headers_.find(section);
  return it == headers_.end() ? nullptr : it->second.data();
}

// Counts live cell widgets, both shown and pooled.
int TableView::cellWidgetCount() const {
  int n = 0;
  for (const auto& [ip, cell] : visible_) n += cell ? 1 : 0;
  for (const auto& cells : pool_)
    for (const auto& cell : cells) n += cell ? 1 : 0;
  return n;
}

// --- scrolling -------------------------------------------------------------

void TableView::contentOffsetDidChange() {
  if (openRow_ && isDragging()) closeOpenRow();
  layoutVisible();
}

void TableView::resizeEvent(QResizeEvent* event) {
  ScrollView::resizeEvent(event);
  // A new width reaches the content size, fixed views, index strip and every visible cell before
  // layoutVisible picks up rows that a new height brings into sight.
  setContentSize(QSizeF(width(), contentSize().height()));
  placeFixedViews();
  layoutIndexBar();
  for (const auto& [ip, cell] : visible_)
    if (cell) placeCell(cell, ip);
  layoutVisible();
}

void TableView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), background_);
}

// Top leaves room for the pinned header, which would otherwise cover the row. None moves only as
// far as needed to show the whole row. Example: row 500 to 544, header 28, height 300, offset 0:
// with None the bottom 544 > 300, so y becomes 244, then it is clamped to the scrollable range.
void TableView::scrollToRowAtIndexPath(IndexPath ip, ScrollPosition position, bool animated) {
  if (!validIndexPath(ip)) return;
  const QRectF r = rectForRowAtIndexPath(ip);
  const double pinned = sections_[ip.section].headerHeight;
  double y = contentOffset().y();
  switch (position) {
    case ScrollPosition::Top: y = r.top() - pinned; break;
    case ScrollPosition::Middle: y = r.center().y() - height() / 2.0; break;
    case ScrollPosition::Bottom: y = r.bottom() - height(); break;
    case ScrollPosition::None:
      if (r.top() - pinned < y) y = r.top() - pinned;
      else if (r.bottom() > y + height()) y = r.bottom() - height();
      break;
  }
  y = std::clamp(y, minimumContentOffset().y(), maximumContentOffset().y());
  setContentOffset(QPointF(contentOffset().x(), y), animated);
}

void TableView::scrollToSection(int section, bool animated) {
  if (section < 0 || section >= numberOfSections()) return;
  const double max = maximumContentOffset().y();
  double y = sections_[section].top;
  // A section near the end cannot come to the top: the list stops short of
  // its end where the header then pinned at the top has whole rows under it,
  // never over the part of a row still in sight.
  if (y > max) y = restingOffsetAtOrAbove(max);
  y = std::clamp(y, minimumContentOffset().y(), max);
  setContentOffset(QPointF(contentOffset().x(), y), animated);
}

double TableView::restingOffsetAtOrAbove(double limit) const {
  // In the last section starting at or above limit, picks the largest of its top and each later
  // row top less the header height that does not pass limit. Example: top 1000, header 28, rowTops
  // {1028,1072,1116,1160}, limit 1090 gives 1044, then 1088.
  auto s = std::partition_point(sections_.begin(), sections_.end(), [limit](const SectionGeometry& g) { return g.top <= limit; });
  if (s == sections_.begin()) return limit;  // within the table's header view
  const SectionGeometry& g = *(s - 1);
  // The section's start, or a row's top less the header pinned over it.
  double best = g.top;
  for (std::size_t r = 1; r + 1 < g.rowTops.size(); ++r) {
    const double candidate = g.rowTops[r] - g.headerHeight;
    if (candidate > limit) break;
    best = candidate;
  }
  return best;
}

// --- selection ---------------------------------------------------------------

void TableView::selectRowAtIndexPath(std::optional<IndexPath> ip, bool animated, ScrollPosition position) {
  // Programmatic selection: the cell changes, but the delegate is not told.
  if (selected_)
    if (TableViewCell* old = cellForRowAtIndexPath(*selected_)) old->setSelected(false, animated);
  selected_.reset();
  if (!ip || !validIndexPath(*ip)) return;
  selected_ = ip;
  if (TableViewCell* cell = cellForRowAtIndexPath(*ip)) cell->setSelected(true, animated);
  if (position != ScrollPosition::None) scrollToRowAtIndexPath(*ip, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath ip, bool animated) {
  if (selected_ != ip) return;
  selected_.reset();
  if (TableViewCell* cell = cellForRowAtIndexPath(ip)) cell->setSelected(false, animated);
}

void TableView::tapRowAtIndexPath(IndexPath ip) {
  if (!allowsSelection_ || !validIndexPath(ip)) return;
  // The delegate's deselect callback may run any code; the QPointer shows whether the table still
  // exists before its members are touched again. Tapping the selected row selects it again and
  // tells the delegate again.
  QPointer<TableView> self = this;
  if (selected_ && *selected_ != ip) {
    const IndexPath old = *selected_;
    deselectRowAtIndexPath(old, false);
    if (TableViewDelegate* dg = delegate()) dg->didDeselectRowAtIndexPath(*this, old);
    if (!self) return;
  }
  selected_ = ip;
  if (TableViewCell* cell = cellForRowAtIndexPath(ip)) cell->setSelected(true);
  if (TableViewDelegate* dg = delegate()) dg->didSelectRowAtIndexPath(*this, ip);
}

void TableView::cellPressed(TableViewCell* cell, QPointF global) {
  pressed_ = cell;
  pressedAt_ = global;
  // No highlight while a delete button is open, because this touch will only close it.
  if (!openRow_ && allowsSelection_) cell->setHighlighted(true);
}

void TableView::cellReleased(TableViewCell* cell, bool inside, QPointF global) {
  cell->setHighlighted(false);
  if (pressed_ != cell) return;
  pressed_ = nullptr;
  if (openRow_) {  // a tap anywhere first closes the open delete button
    closeOpenRow();
    return;
  }
  // A finger that travelled (sideways, where nothing scrolls) did not tap.
  const QPointF moved = global - pressedAt_;
  // A release 8 px right and 8 px down has travelled about 11.3, more than 10, so it is no tap.
  if (!inside || std::hypot(moved.x(), moved.y()) > kTapSlop) return;
  if (std::optional<IndexPath> ip = indexPathForCell(cell)) tapRowAtIndexPath(*ip);
}

// --- index strip ---------------------------------------------------------------

QWidget* TableView::sectionIndexView() const { return indexBar_; }

void TableView::layoutIndexBar() {
  // The strip spans the full height at the right edge, above the content, and is shown only when
  // there are titles.
  indexBar_->setGeometry(width() - TableIndexBar::kWidth, 0, TableIndexBar::kWidth, height());
  indexBar_->setVisible(!indexTitles_.isEmpty());
  indexBar_->raise();
}

void TableView::touchSectionIndex(int index) {
  if (index < 0 || index >= indexTitles_.size()) return;
  TableViewDataSource* ds = dataSource();
  // Without a data source, the index is taken as the section number; scrollToSection ignores an
  // out-of-range result.
  const int section = ds ? ds->sectionForSectionIndexTitle(*this, indexTitles_[index], index) : index;
  scrollToSection(section, false);
}

// --- swipe to delete -------------------------------------------------------------

bool TableView::canSwipe(QPointF start, QPointF movement) {
  // Only mostly sideways movement counts; a tie such as (5, 5) is left to scrolling. A leftward
  // drag opens a row, and a rightward one is refused unless a row is already open.
  if (std::abs(movement.x()) <= std::abs(movement.y())) return false;
  const std::optional<IndexPath> ip = indexPathForRowAtPoint(start + contentOffset());
  if (!ip) return false;
  if (openRow_) return true;  // any sideways drag may close or move the open row
  if (movement.x() >= 0) return false;
  TableViewDataSource* ds = dataSource();
  if (!ds || !ds->canEditRowAtIndexPath(*this, *ip)) return false;
  TableViewDelegate* dg = delegate();
  return (dg ? dg->editingStyleForRowAtIndexPath(*this, *ip) : TableViewCell::EditingStyle::Delete) ==
         TableViewCell::EditingStyle::Delete;
}

void TableView::onSwipe() {
  const QPointF t = swipe_->translationInView();
  switch (swipe_->state()) {
    case GestureRecognizer::State::Began: {
      swipeRow_ = indexPathForRowAtPoint(swipe_->startInView() + contentOffset());
      if (openRow_ && openRow_ != swipeRow_) {
        closeOpenRow();
        swipeRow_.reset();  // this drag only closed the other row
      }
      TableViewCell* cell = swipeRow_ ? cellForRowAtIndexPath(*swipeRow_) : nullptr;
      // Starting from the current reveal lets a drag on an already open row continue from where
      // its button stands.
      swipeStartReveal_ = cell ? cell->editingReveal() : 0;
      if (cell) cell->setHighlighted(false);
      break;
    }
    case GestureRecognizer::State::Changed:
      if (TableViewCell* cell = swipeRow_ ? cellForRowAtIndexPath(*swipeRow_) : nullptr) {
        // A leftward drag of 30 on a closed row reveals 30; the reveal stops at 1.25 button
        // widths.
        const double reveal = std::clamp(swipeStartReveal_ - t.x(), 0.0, kDeleteButtonWidth * 1.25);
        TableViewDelegate* dg = delegate();
        cell->setEditingReveal(reveal, dg ? dg->titleForDeleteConfirmationButton(*this, *swipeRow_) : QStringLiteral("删除"));
      }
      break;
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
      if (TableViewCell* cell = swipeRow_ ? cellForRowAtIndexPath(*swipeRow_) : nullptr)
        setDeleteButtonShown(*swipeRow_, cell->editingReveal() > kDeleteButtonWidth / 2);
      swipeRow_.reset();
      break;
    default:
      break;
  }
}

std::optional<IndexPath> TableView::indexPathOfOpenRow() const { return openRow_; }

void TableView::setDeleteButtonShown(IndexPath ip, bool shown) {
  // Only one row is open at a time; opening another closes the first.
  if (shown && openRow_ && *openRow_ != ip) closeOpenRow();
  TableViewCell* cell = cellForRowAtIndexPath(ip);
  if (!cell) return;
  TableViewDelegate* dg = delegate();
  const QString title = dg ? dg->titleForDeleteConfirmationButton(*this, ip) : QStringLiteral("删除");
  cell->setEditingReveal(shown ? kDeleteButtonWidth : 0, title);
  if (shown) openRow_ = ip;
  else if (openRow_ == ip) openRow_.reset();
}

void TableView::closeOpenRow() {
  if (!openRow_) return;
  const IndexPath ip = *openRow_;
  openRow_.reset();
  if (TableViewCell* cell = cellForRowAtIndexPath(ip)) cell->setEditingReveal(0, {});
}

void TableView::deleteButtonTapped(TableViewCell* cell) {
  // The path is read before the row is closed, then the data source is asked to commit the
  // deletion.
  const std::optional<IndexPath> ip = indexPathForCell(cell);
  closeOpenRow();
  if (!ip) return;
  if (TableViewDataSource* ds = dataSource()) ds->commitEditingStyle(*this, TableViewCell::EditingStyle::Delete, *ip);
}

}  // namespace platform
