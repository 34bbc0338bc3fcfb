/*
 * Drives the four-tab shipments screen: a segmented bar above a paging scroll view that holds one
 * pull-to-refresh table per tab, side by side, and a single empty-state view shared by all tabs
 * and moved to whichever page needs it. A tab tap, a page swipe and the "transport" notification
 * each set index_, move the empty view and restart that tab's load. Each load runs through
 * loadData, send and receivePage. Every tab has its own PagedList, and each reply carries its tab
 * and ticket, so a reply lands only in the load it was sent for. The controller is the data source
 * and delegate of all four tables and uses tabOf to tell them apart.
 */
#include "shipping/TrackViewController.h"

#include "platform/Animator.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "service/NetWork.h"
#include "shell/ListArtwork.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/TrackTableViewCell.h"

#include <QLabel>

namespace {

const QColor kListGrey(244, 244, 244);
const QColor kEmptyGrey(237, 237, 237);
constexpr int kEmptyImage = 95;
constexpr double kTabScrollSeconds = 0.2;
// Indexed by tab, so each table dequeues only the cells it made.
constexpr const char* kCellIds[] = {"cell", "cell1", "cell2", "cell3"};
// Indexed by tab, like kCellIds; the empty view shows the entry for the tab that came back empty.
constexpr const char* kEmptyTexts[] = {"暂无待取件", "暂无运送中快件", "暂无已签收件", "暂无已失效快件"};

bool validTab(qint64 tab) { return tab >= 0 && tab < TrackViewController::kTabs; }

}  // namespace

TrackViewController::TrackViewController() { loadListArtwork(); }

// Removes the "transport" observer added in viewDidLoad; its callback captures this.
TrackViewController::~TrackViewController() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

// Never below 1, so the page arithmetic in scrollViewDidEndDecelerating never divides by zero
// before the view has a size.
int TrackViewController::pageWidth() { return std::max(1, view()->width()); }

// The pager's height is what remains below the 40 px tab bar, never negative.
int TrackViewController::pageHeight() { return std::max(0, view()->height() - kTabBarHeight); }

void TrackViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // index_ indexes tabs_, tables_ and the text arrays, so an out-of-range value from the opener
  // falls back to tab 0.
  if (!validTab(index_)) index_ = 0;
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  // Every tab starts from an empty list with its counter rewound.
  pageNumber_ = 1;
  for (PagedList<Json>& tab : tabs_) {
    tab.rewind();
    tab.rows().clear();
  }
  view()->setAutoFillBackground(true);
  QPalette pal = view()->palette();
  pal.setColor(QPalette::Window, Qt::white);
  view()->setPalette(pal);

  ZNPuisement_ = new ZNPUISegmentedControl(QRect(0, 0, view()->width(), view()->height()));
  ZNPuisement_->setDelegate(this);
  ZNPuisement_->AddSegumentArray(
      {QStringLiteral("待取件"), QStringLiteral("运送中"), QStringLiteral("已签收"), QStringLiteral("已失效")});
  // Reported back as a tab change before the pager exists: only its load
  // counts. The bar joins the view after it, above that load's overlay.
  ZNPuisement_->selectTheSegument(index_);
  ZNPuisement_->setParent(view());
  ZNPuisement_->show();

  // The pager needs its page and content sizes before it is scrolled to the opening tab; index 2
  // on a 375 px view gives offset 750.
  createMainScrollView();
  viewDidLayoutSubviews();
  mainScrollView_->setContentOffset(QPointF(pageWidth() * index_, 0));
  loadData(static_cast<int>(index_), 1);

  // A "transport" notification switches to the in-transit tab through getMessage.
  platform::NotificationCenter::defaultCenter().addObserver(this, "transport",
                                                            [this](const platform::Notification&) { getMessage(); });
}

void TrackViewController::createMainScrollView() {
  mainScrollView_ = new platform::ScrollView(view());
  mainScrollView_->setBounces(false);
  mainScrollView_->setPagingEnabled(true);
  mainScrollView_->setDelegate(this);
  for (int tab = 0; tab < kTabs; ++tab) {
    auto* table = new PullToRefreshTableView(mainScrollView_->contentView());
    table->setProperty("tag", 100 + tab);
    table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    table->setBackgroundColor(kListGrey);
    // All four tables share this controller as their data source and delegates; tabOf maps each
    // call back to its tab.
    table->setDataSource(this);
    table->setDelegate(this);
    table->setDelegate_PullDown(this);
    table->setDelegate_PullUp(this);
    mainScrollView_->addSubview(table);
    tables_[tab] = table;
  }

  // One empty view for all tabs, added to the pager's content below and kept hidden until a reply
  // leaves a tab with no rows.
  scrollNo_ = new QWidget();
  scrollNo_->setAutoFillBackground(true);
  QPalette pal = scrollNo_->palette();
  pal.setColor(QPalette::Window, kEmptyGrey);
  scrollNo_->setPalette(pal);
  auto* picture = new platform::ImageView(QStringLiteral("icon_sy_qbkj_wsj"), scrollNo_);
  picture->setObjectName(QStringLiteral("picture"));
  labTa_ = styledLabel(QStringLiteral("暂无数据"), platform::style::font(13), QColor(170, 170, 170), scrollNo_,
                       Qt::AlignCenter);
  mainScrollView_->addSubview(scrollNo_);
  scrollNo_->hide();
}

void TrackViewController::viewDidLayoutSubviews() {
  if (!mainScrollView_) return;
  const int w = pageWidth(), h = pageHeight();
  ZNPuisement_->setGeometry(0, 0, w, kTabBarHeight);
  const QPointF offset = mainScrollView_->contentOffset();
  // Reads the page on show from the offset and the pager's old width before the resize, so that
  // page can be kept; offset 750 at width 375 gives page 2, clamped to 0..3.
  const int shown = std::clamp(static_cast<int>(std::lround(offset.x() / std::max(1, mainScrollView_->width()))), 0,
                               kTabs - 1);
  mainScrollView_->setGeometry(0, kTabBarHeight, w, h);
  mainScrollView_->setContentSize(QSizeF(kTabs * w, h));
  for (int tab = 0; tab < kTabs; ++tab) {
    // Tables already at their frame are skipped, so a layout pass that changes nothing does not
    // call loadDataWithFrame again.
    if (tables_[tab]->geometry() == QRect(tab * w, 0, w, h)) continue;
    tables_[tab]->setGeometry(tab * w, 0, w, h);
    tables_[tab]->loadDataWithFrame(tables_[tab]->geometry());
  }
  // Puts the empty view back on the tab it last served, at the new page size.
  moveEmptyViewTo(emptyTab_);
  auto* picture = scrollNo_->findChild<QWidget*>(QStringLiteral("picture"));
  // The image sits 120 px above centre but at least 10 px from the top; with h 600 its y is (600 −
  // 95) / 2 − 120 = 132.
  const int imageY = std::max(10, (h - kEmptyImage) / 2 - 120);
  picture->setGeometry((w - kEmptyImage) / 2, imageY, kEmptyImage, kEmptyImage);
  labTa_->setGeometry(0, imageY + kEmptyImage + 15, w, 16);
  // Snaps back to the page that was showing, except during a drag, when setting the offset would
  // fight the finger.
  if (!mainScrollView_->isDragging()) mainScrollView_->setContentOffset(QPointF(shown * w, 0));
}

void TrackViewController::moveEmptyViewTo(int tab) {
  emptyTab_ = tab;
  scrollNo_->setGeometry(tab * pageWidth(), 0, pageWidth(), pageHeight());
  scrollNo_->raise();
}

void TrackViewController::loadData(int tab, int page) {
  if (!validTab(tab)) return;
  // restart begins a fresh load of the tab at the given page, and its ticket goes with the request
  // so the reply can be matched to this load.
  send(tab, tabs_[tab].restart(page));
}

void TrackViewController::send(int tab, const PageCounter::Ticket& ticket) {
  // Hidden before every request; receivePage shows it again only if the tab comes back empty.
  if (scrollNo_) scrollNo_->hide();
  Json request;
  request["businessType"] = "1031";
  request["memberId"] = NetWork::getNetWork().memberId();
  // The tab index is sent as the status, so the order of the tabs must match the service's status
  // values.
  request["status"] = std::to_string(tab);
  request["pageIndex"] = std::to_string(ticket.page);
  qCInfo(lcApp).noquote() << QString::fromStdString(json::dump(platform::redacted(request)));
  showHudInView(view(), QString());
  // The reply can arrive after the screen is gone; the QPointer checks turn both callbacks into
  // no-ops then.
  QPointer<TrackViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, tab, ticket](const Json& payload) {
        if (self) self->receivePage(tab, ticket, payload);
      },
      [self, tab, ticket](const Json&) {
        if (!self) return;
        self->hideHud();
        // Lets go of a held pull so the list answers the next one.
        if (self->tabs_[tab].failed(ticket) && self->tables_[tab])
          self->tables_[tab]->reloadData(self->tabs_[tab].allLoaded());
      });
}

void TrackViewController::receivePage(int tab, const PageCounter::Ticket& ticket, const Json& payload) {
  hideHud();
  // take yields no value when it does not accept the reply for this ticket, and the list stays as
  // it was; otherwise the value says whether every page is loaded.
  const std::optional<bool> allLoaded = tabs_[tab].take(ticket, payload);
  if (!allLoaded) return;
  // The empty view appears only when the tab holds no rows at all after this page. It moves to
  // that tab's page and shows that tab's text.
  if (tabs_[tab].rows().empty() && scrollNo_) {
    moveEmptyViewTo(tab);
    scrollNo_->show();
    labTa_->setText(QString::fromUtf8(kEmptyTexts[tab]));
  }
  tables_[tab]->reloadData(*allLoaded);
}

void TrackViewController::uisegumentSelectionChange(qint64 index) {
  if (!validTab(index)) return;
  const int tab = static_cast<int>(index);
  // The empty view follows the tab at once, so the old tab's message does not show on the new
  // page.
  if (scrollNo_) moveEmptyViewTo(tab);
  index_ = tab;
  // Each tab change reloads that tab from page 1, even if it was loaded before.
  loadData(tab, 1);
  if (!mainScrollView_) return;
  const QPointF from = mainScrollView_->contentOffset();
  const QPointF to(pageWidth() * tab, 0);
  QPointer<platform::ScrollView> pager = mainScrollView_;
  // Animates the offset by hand, stepping linearly from `from` to `to` by the eased k; the pager
  // guard stops writes to a pager that has been destroyed.
  platform::Animator::animateValue(mainScrollView_, kTabScrollSeconds, platform::AnimationCurve::EaseInOut,
                                   [pager, from, to](double k) {
                                     if (pager) pager->setContentOffset(from + (to - from) * k);
                                   });
}

void TrackViewController::pullDownEvent() {
  // A pull-down rewinds the counters of all four tabs, not just the one shown, then reloads the
  // shown tab from page 1.
  for (PagedList<Json>& tab : tabs_) tab.rewind();
  loadData(static_cast<int>(index_), 1);
}

void TrackViewController::pullUpEvent() {
  // A pull-up asks the shown tab's list for the ticket of its next page and keeps the rows loaded
  // so far.
  if (validTab(index_)) send(static_cast<int>(index_), tabs_[index_].next());
}

void TrackViewController::getMessage() {
  // Shows the in-transit tab (1) by selecting it on the bar and jumping the pager to its page
  // without animation, then reloads it from page 1 so the order the payment moved on appears.
  ZNPuisement_->selectTheSegument(1);
  mainScrollView_->setContentOffset(QPointF(pageWidth(), 0));
  loadData(1, 1);
}

void TrackViewController::itemBackClick() {
  if (platform::NavigationController* nav = navigationController()) nav->popToRootViewController(true);
}

int TrackViewController::tabOf(const platform::TableView& table) const {
  for (int tab = 0; tab < kTabs; ++tab)
    if (tables_[tab] == &table) return tab;
  // -1 for a table that is not one of the four; callers then report no rows and ignore taps.
  return -1;
}

int TrackViewController::numberOfRowsInSection(platform::TableView& table, int) {
  const int tab = tabOf(table);
  return tab < 0 ? 0 : static_cast<int>(rows(tab).size());
}

platform::TableViewCell* TrackViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                    platform::IndexPath ip) {
  const int tab = tabOf(table);
  // An unknown table, or a row past the tab's list, gets no cell.
  if (tab < 0 || ip.row >= static_cast<int>(rows(tab).size())) return nullptr;
  const QString id = QString::fromLatin1(kCellIds[tab]);
  // The per-tab identifiers only ever name TrackTableViewCell cells, made just below, which is
  // what the cast relies on.
  auto* cell = static_cast<TrackTableViewCell*>(table.dequeueReusableCell(id));
  if (!cell) cell = new TrackTableViewCell(id);
  cell->loadList(rows(tab)[static_cast<std::size_t>(ip.row)]);
  return cell;
}

double TrackViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return TrackTableViewCell::kHeight;
}

void TrackViewController::didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath ip) {
  const int tab = tabOf(table);
  if (tab < 0 || ip.row >= static_cast<int>(rows(tab).size())) return;
  auto* detail = new DetailOrderViewController();
  // Every detail is opened with IsList "1"; rows from tab 0 also set IsPay to "1".
  detail->setOrderId(QString::fromStdString(json::stringValue(rows(tab)[static_cast<std::size_t>(ip.row)], "orderId")));
  detail->setIsList(QStringLiteral("1"));
  if (tab == 0) detail->setIsPay(QStringLiteral("1"));
  push(detail);
}

void TrackViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
  // The pager reports here too; only events from one of the four tables go on to drive that
  // table's pull-to-refresh.
  for (PullToRefreshTableView* table : tables_)
    if (table == &scrollView) table->tableViewDidDragging();
}

void TrackViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
  for (PullToRefreshTableView* table : tables_)
    if (table == &scrollView) table->tableViewDidEndDragging();
}

void TrackViewController::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
  // Only the pager's own deceleration changes the tab; tables that finish decelerating also end up
  // here and are ignored.
  if (&scrollView != mainScrollView_) return;
  // Takes the nearest page from the offset: 760 on a 375 px page gives 2.03, rounded to 2 and
  // clamped to 0..3.
  const int p = std::clamp(static_cast<int>(std::lround(scrollView.contentOffset().x() / pageWidth())), 0, kTabs - 1);
  pageNumber_ = p;
  moveEmptyViewTo(p);
  index_ = p;
  // Keeps the bar in step with the page the user swiped to.
  ZNPuisement_->selectTheSegument(p);
  loadData(p, 1);
}
