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
constexpr const char* kCellIds[] = {"cell", "cell1", "cell2", "cell3"};
constexpr const char* kEmptyTexts[] = {"暂无待取件", "暂无运送中快件", "暂无已签收件", "暂无已失效快件"};

bool validTab(qint64 tab) { return tab >= 0 && tab < TrackViewController::kTabs; }

}  // namespace

TrackViewController::TrackViewController() { loadListArtwork(); }

TrackViewController::~TrackViewController() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

int TrackViewController::pageWidth() { return std::max(1, view()->width()); }

int TrackViewController::pageHeight() { return std::max(0, view()->height() - kTabBarHeight); }

void TrackViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  if (!validTab(index_)) index_ = 0;
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  pageNumber_ = 1;
  page_ = {1, 1, 1, 1};
  for (auto& rows : rows_) rows.clear();
  view()->setAutoFillBackground(true);
  QPalette pal = view()->palette();
  pal.setColor(QPalette::Window, Qt::white);
  view()->setPalette(pal);

  ZNPuisement_ = new ZNPUISegmentedControl(QRect(0, 0, view()->width(), view()->height()), view());
  ZNPuisement_->setDelegate(this);
  ZNPuisement_->AddSegumentArray(
      {QStringLiteral("待取件"), QStringLiteral("运送中"), QStringLiteral("已签收"), QStringLiteral("已失效")});
  // Reported back as a tab change before the pager exists: only its load counts.
  ZNPuisement_->selectTheSegument(index_);

  createMainScrollView();
  viewDidLayoutSubviews();
  mainScrollView_->setContentOffset(QPointF(pageWidth() * index_, 0));
  loadData(static_cast<int>(index_), 1);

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
    table->setDataSource(this);
    table->setDelegate(this);
    table->setDelegate_PullDown(this);
    table->setDelegate_PullUp(this);
    mainScrollView_->addSubview(table);
    tables_[tab] = table;
  }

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
  const int shown = std::clamp(static_cast<int>(std::lround(offset.x() / std::max(1, mainScrollView_->width()))), 0,
                               kTabs - 1);
  mainScrollView_->setGeometry(0, kTabBarHeight, w, h);
  mainScrollView_->setContentSize(QSizeF(kTabs * w, h));
  for (int tab = 0; tab < kTabs; ++tab) {
    if (tables_[tab]->geometry() == QRect(tab * w, 0, w, h)) continue;
    tables_[tab]->setGeometry(tab * w, 0, w, h);
    tables_[tab]->loadDataWithFrame(tables_[tab]->geometry());
  }
  moveEmptyViewTo(emptyTab_);
  auto* picture = scrollNo_->findChild<QWidget*>(QStringLiteral("picture"));
  const int imageY = std::max(10, (h - kEmptyImage) / 2 - 120);
  picture->setGeometry((w - kEmptyImage) / 2, imageY, kEmptyImage, kEmptyImage);
  labTa_->setGeometry(0, imageY + kEmptyImage + 15, w, 16);
  if (!mainScrollView_->isDragging()) mainScrollView_->setContentOffset(QPointF(shown * w, 0));
}

void TrackViewController::moveEmptyViewTo(int tab) {
  emptyTab_ = tab;
  scrollNo_->setGeometry(tab * pageWidth(), 0, pageWidth(), pageHeight());
  scrollNo_->raise();
}

void TrackViewController::loadData(int tab, int page) {
  if (!validTab(tab)) return;
  if (scrollNo_) scrollNo_->hide();
  if (page <= 1) ++generation_[tab];
  Json request;
  request["businessType"] = "1031";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["status"] = std::to_string(tab);
  request["pageIndex"] = std::to_string(page);
  qCInfo(lcApp).noquote() << QString::fromStdString(json::dump(platform::redacted(request)));
  showHudInView(view(), QString());
  QPointer<TrackViewController> self = this;
  const quint64 generation = generation_[tab];
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, tab, generation](const Json& payload) {
        if (self) self->receivePage(tab, generation, payload);
      },
      [self, tab](const Json&) {
        if (!self) return;
        self->hideHud();
        // Lets go of a held pull so the list answers the next one.
        if (PullToRefreshTableView* table = self->tables_[tab]) table->reloadData(false);
      });
}

void TrackViewController::receivePage(int tab, quint64 generation, const Json& payload) {
  hideHud();
  if (generation != generation_[tab]) return;
  std::vector<Json>& rows = rows_[tab];
  const std::optional<long long> pageIndex = json::readInt(payload, "pageIndex");
  // Only a page clears the rows: a payload that is no dictionary keeps them.
  if (payload.is_object() && pageIndex.value_or(0) <= 1) rows.clear();
  if (const Json* list = json::find(payload, "list"); list && list->is_array())
    for (const Json& row : *list)
      if (row.is_object()) rows.push_back(row);
  if (rows.empty() && scrollNo_) {
    moveEmptyViewTo(tab);
    scrollNo_->show();
    labTa_->setText(QString::fromUtf8(kEmptyTexts[tab]));
  }
  const long long pageTotal = json::readInt(payload, "pageTotal").value_or(0);
  tables_[tab]->reloadData(pageTotal != 0 && pageTotal == page_[tab]);
}

void TrackViewController::uisegumentSelectionChange(qint64 index) {
  if (!validTab(index)) return;
  const int tab = static_cast<int>(index);
  if (scrollNo_) moveEmptyViewTo(tab);
  index_ = tab;
  page_[tab] = 1;
  loadData(tab, 1);
  if (!mainScrollView_) return;
  const QPointF from = mainScrollView_->contentOffset();
  const QPointF to(pageWidth() * tab, 0);
  QPointer<platform::ScrollView> pager = mainScrollView_;
  platform::Animator::animateValue(mainScrollView_, kTabScrollSeconds, platform::AnimationCurve::EaseInOut,
                                   [pager, from, to](double k) {
                                     if (pager) pager->setContentOffset(from + (to - from) * k);
                                   });
}

void TrackViewController::pullDownEvent() {
  page_ = {1, 1, 1, 1};
  loadData(static_cast<int>(index_), 1);
}

void TrackViewController::pullUpEvent() {
  page_[index_] += 1;
  loadData(static_cast<int>(index_), page_[index_]);
}

void TrackViewController::getMessage() {
  ZNPuisement_->selectTheSegument(1);
  mainScrollView_->setContentOffset(QPointF(pageWidth(), 0));
  page_[1] = 1;
  loadData(1, 1);
}

void TrackViewController::itemBackClick() {
  if (platform::NavigationController* nav = navigationController()) nav->popToRootViewController(true);
}

int TrackViewController::tabOf(const platform::TableView& table) const {
  for (int tab = 0; tab < kTabs; ++tab)
    if (tables_[tab] == &table) return tab;
  return -1;
}

int TrackViewController::numberOfRowsInSection(platform::TableView& table, int) {
  const int tab = tabOf(table);
  return tab < 0 ? 0 : static_cast<int>(rows_[tab].size());
}

platform::TableViewCell* TrackViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                    platform::IndexPath ip) {
  const int tab = tabOf(table);
  if (tab < 0 || ip.row >= static_cast<int>(rows_[tab].size())) return nullptr;
  const QString id = QString::fromLatin1(kCellIds[tab]);
  auto* cell = static_cast<TrackTableViewCell*>(table.dequeueReusableCell(id));
  if (!cell) cell = new TrackTableViewCell(id);
  cell->loadList(rows_[tab][static_cast<std::size_t>(ip.row)]);
  return cell;
}

double TrackViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return TrackTableViewCell::kHeight;
}

void TrackViewController::didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath ip) {
  const int tab = tabOf(table);
  if (tab < 0 || ip.row >= static_cast<int>(rows_[tab].size())) return;
  auto* detail = new DetailOrderViewController();
  detail->setOrderId(QString::fromStdString(json::stringValue(rows_[tab][static_cast<std::size_t>(ip.row)], "orderId")));
  detail->setIsList(QStringLiteral("1"));
  if (tab == 0) detail->setIsPay(QStringLiteral("1"));
  push(detail);
}

void TrackViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
  for (PullToRefreshTableView* table : tables_)
    if (table == &scrollView) table->tableViewDidDragging();
}

void TrackViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
  for (PullToRefreshTableView* table : tables_)
    if (table == &scrollView) table->tableViewDidEndDragging();
}

void TrackViewController::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
  if (&scrollView != mainScrollView_) return;
  const int p = std::clamp(static_cast<int>(std::lround(scrollView.contentOffset().x() / pageWidth())), 0, kTabs - 1);
  pageNumber_ = p;
  moveEmptyViewTo(p);
  index_ = p;
  ZNPuisement_->selectTheSegument(p);
  page_[p] = 1;
  loadData(p, 1);
}
