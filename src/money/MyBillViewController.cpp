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
  searchTypeString_ = QString();
  filterButton_ = moneyforms::smallBarButton(QStringLiteral("筛选"), [this] { rightTopBtnClick(); });
  navigationItem().setRightBarButtonItem(std::make_unique<platform::BarButtonItem>(filterButton_));
  fillScreenGrey(view());
  // What lies behind a hidden table.
  emptyLabel_ = styledLabel(QStringLiteral("暂无账单"), platform::style::font(15), platform::style::textSecondary(),
                            view(), Qt::AlignCenter);
  dataArray_.clear();
  tableView_ = new PullToRefreshTableView(view());
  tableView_->setRowHeight(PaymentsTableViewCell::kHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->setDelegate_PullUp(this);
  tableView_->setDelegate_PullDown(this);
  viewDidLayoutSubviews();
  tableView_->loadDataWithFrame(tableView_->geometry());
  startRequest();
}

void MyBillViewController::viewDidLayoutSubviews() {
  if (!tableView_) return;
  tableView_->setGeometry(view()->rect());
  emptyLabel_->setGeometry(0, 120, view()->width(), 30);
}

void MyBillViewController::startRequest() {
  Json request;
  request["businessType"] = "1041";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["pageNum"] = std::to_string(numberPage);  // the service reads this spelling
  request["searchCondition"] = searchTypeString_.toStdString();
  showHudInView(view(), QString());
  QPointer<MyBillViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json& payload) {
        if (self && self->tableView_) self->takePage(payload);
      },
      [self](const Json&) {
        if (!self) return;
        self->hideHud();
        if (self->tableView_) self->tableView_->hide();
      });
}

void MyBillViewController::takePage(const Json& payload) {
  hideHud();
  // A missing pageIndex counts as 0: the rows so far go.
  if (json::intValue(payload, "pageIndex") <= 1) dataArray_.clear();
  if (const Json* list = json::find(payload, "list"); list && list->is_array())
    for (const Json& record : *list) dataArray_.push_back(record);
  tableView_->reloadData(numberPage == json::intValue(payload, "pageTotal", -1));
  tableView_->setVisible(!dataArray_.empty());
}

void MyBillViewController::serarchKeyCallBack(const QString& value) {
  qCInfo(lcApp).noquote() << value;
  dataArray_.clear();
  searchTypeString_ = value;
  numberPage = 1;
  startRequest();
}

BillFilter* MyBillViewController::rightTopBtnClick() { return BillFilter::showOverWindow(this, searchTypeString_); }

void MyBillViewController::pullDownEvent() {
  numberPage = 1;
  startRequest();
}

void MyBillViewController::pullUpEvent() {
  numberPage += 1;
  startRequest();
}

void MyBillViewController::scrollViewDidScroll(platform::ScrollView&) { tableView_->tableViewDidDragging(); }

void MyBillViewController::scrollViewDidEndDragging(platform::ScrollView&, bool) {
  tableView_->tableViewDidEndDragging();
}

void MyBillViewController::itemBackClick() { money::popToWallet(navigationController()); }

platform::TableViewCell* MyBillViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath ip) {
  auto* cell = static_cast<PaymentsTableViewCell*>(
      table.dequeueReusableCell(QString::fromUtf8(PaymentsTableViewCell::kIdentifier)));
  if (!cell) cell = new PaymentsTableViewCell();
  if (ip.row >= 0 && ip.row < static_cast<int>(dataArray_.size())) cell->loadDataWithDic(dataArray_[ip.row]);
  return cell;
}

double MyBillViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return PaymentsTableViewCell::kHeight;
}

void MyBillViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath ip) {
  if (ip.row < 0 || ip.row >= static_cast<int>(dataArray_.size())) return;
  auto* detail = new BillDetailViewController();
  detail->setBaseDic(dataArray_[ip.row]);
  push(detail);
}
