/*
 * Shows the bill list and drives its paging through PagedList. Every load takes a ticket from
 * restart or next, sends it with the 1041 request and hands the reply back with that same ticket.
 * Nothing is taken from a reply the list does not accept: take gives no value, or failed gives
 * false. A success reloads the table and shows it only when rows exist. An accepted failure hides
 * the table and shows the not-loaded text. The pull events start page 1 again or fetch the next
 * page.
 */
#include "money/MyBillViewController.h"

#include <QLabel>
#include <QPointer>

#include "money/BillDetailViewController.h"
#include "money/BillFilter.h"
#include "money/MoneyForms.h"
#include "money/PaymentsTableViewCell.h"
#include "money/WalletCenter.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

MyBillViewController::MyBillViewController() = default;

void MyBillViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  // Starts as a null string, the all-kinds choice, which goes out as an empty searchCondition.
  searchTypeString_ = QString();
  filterButton_ = moneyforms::smallBarButton(QStringLiteral("筛选"), [this] { rightTopBtnClick(); });
  navigationItem().setRightBarButtonItem(std::make_unique<platform::BarButtonItem>(filterButton_));
  fillScreenGrey(view());
  // What lies behind a hidden table.
  emptyLabel_ = styledLabel(QString(), platform::style::font(15), platform::style::textSecondary(),
                            view(), Qt::AlignCenter);
  dataArray_.rows().clear();
  tableView_ = new PullToRefreshTableView(view());
  tableView_->setRowHeight(PaymentsTableViewCell::kHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->setDelegate_PullUp(this);
  tableView_->setDelegate_PullDown(this);
  // Frames are set first, so loadDataWithFrame gets the table's real geometry.
  viewDidLayoutSubviews();
  tableView_->loadDataWithFrame(tableView_->geometry());
  // The first request asks for whatever page the list already stands on.
  startRequest();
}

void MyBillViewController::viewDidLayoutSubviews() {
  // Before viewDidLoad built the table, or after the table went, this does nothing.
  if (!tableView_) return;
  tableView_->setGeometry(view()->rect());
  emptyLabel_->setGeometry(0, 120, view()->width(), 30);
}

void MyBillViewController::startRequest() { send(dataArray_.restart(dataArray_.page())); }

void MyBillViewController::send(const PageCounter::Ticket& ticket) {
  Json request;
  request["businessType"] = "1041";
  request["memberId"] = NetWork::getNetWork().memberId();
  // The page goes as a decimal string: page 3 is sent as "3".
  request["pageNum"] = std::to_string(ticket.page);  // the service reads this spelling
  request["searchCondition"] = searchTypeString_.toStdString();
  // The hud is shown for every page and hidden by both reply handlers.
  showHudInView(view(), QString());
  // Guarded pointer: a reply that comes after the screen is gone touches nothing.
  QPointer<MyBillViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, ticket](const Json& payload) {
        // The ticket travels with the reply, so the list can match it to the request that asked.
        if (self && self->tableView_) self->takePage(ticket, payload);
      },
      [self, ticket](const Json&) {
        if (!self) return;
        self->hideHud();
        // The table goes, also over the rows held: a hidden table cannot be
        // pulled, so only a filter choice (or the list opened anew) loads
        // again, from page 1. What shows instead says so, never "no bills".
        if (!self->tableView_ || !self->dataArray_.failed(ticket)) return;
        // The table is reloaded before it is hidden, so it agrees with the rows the list now
        // holds.
        self->tableView_->reloadData(self->dataArray_.allLoaded());
        self->tableView_->hide();
        self->emptyLabel_->setText(QString::fromUtf8(kNotLoaded));
      });
}

void MyBillViewController::takePage(const PageCounter::Ticket& ticket, const Json& payload) {
  hideHud();
  // A missing pageIndex counts as 0: the rows so far go.
  const std::optional<bool> allLoaded = dataArray_.take(ticket, payload);
  // No value means the list did not take this reply; the table and label stay as they were.
  if (!allLoaded) return;
  tableView_->reloadData(*allLoaded);
  // An empty result hides the table, leaving the no-bills text in view behind it.
  tableView_->setVisible(!dataArray().empty());
  emptyLabel_->setText(QString::fromUtf8(kNoBills));
}

void MyBillViewController::serarchKeyCallBack(const QString& value) {
  qCInfo(lcApp).noquote() << value;
  // The old kind's rows go before the new kind's first page is asked for.
  dataArray_.rows().clear();
  searchTypeString_ = value;
  send(dataArray_.restart(1));
}

// The panel is handed the current choice; the pointer it returns is passed back to the caller.
BillFilter* MyBillViewController::rightTopBtnClick() { return BillFilter::showOverWindow(this, searchTypeString_); }

// Pulling down loads page 1 again, of the same kind.
void MyBillViewController::pullDownEvent() { send(dataArray_.restart(1)); }

// Pulling up asks the list for the page after the last one taken.
void MyBillViewController::pullUpEvent() { send(dataArray_.next()); }

// Forwarded so the table's pull indicators follow the drag.
void MyBillViewController::scrollViewDidScroll(platform::ScrollView&) { tableView_->tableViewDidDragging(); }

void MyBillViewController::scrollViewDidEndDragging(platform::ScrollView&, bool) {
  tableView_->tableViewDidEndDragging();
}

// Back goes through money::popToWallet rather than a single pop.
void MyBillViewController::itemBackClick() { money::popToWallet(navigationController()); }

platform::TableViewCell* MyBillViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath ip) {
  auto* cell = static_cast<PaymentsTableViewCell*>(
      table.dequeueReusableCell(QString::fromUtf8(PaymentsTableViewCell::kIdentifier)));
  if (!cell) cell = new PaymentsTableViewCell();
  // The row index is checked against the rows held before any row is read.
  if (ip.row >= 0 && ip.row < static_cast<int>(dataArray().size())) cell->loadDataWithDic(dataArray()[ip.row]);
  return cell;
}

double MyBillViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  // Every row has the same fixed height, the value also given to setRowHeight.
  return PaymentsTableViewCell::kHeight;
}

void MyBillViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath ip) {
  // A selection outside the rows held is ignored.
  if (ip.row < 0 || ip.row >= static_cast<int>(dataArray().size())) return;
  auto* detail = new BillDetailViewController();
  detail->setBaseDic(dataArray()[ip.row]);
  push(detail);
}
