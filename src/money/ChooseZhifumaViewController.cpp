/*
 * Lists the member's payment codes page by page and, when paying, pays an order with the chosen
 * code. Every page request goes through send with a ticket from arrData_. The reply comes back
 * through receivePage, or through the failure handler, and only then is the table reloaded. The
 * pull events, the search field's return and loadData all start that same path. A tapped row is
 * copied into dicZhifuma_ and shown in the pay_ pop-up. Confirming in the pop-up calls
 * clickzhifuma, which sends the payment and pushes the success page.
 */
#include "money/ChooseZhifumaViewController.h"

#include "money/BillRecords.h"
#include "money/ChooseZhifumaTableViewCell.h"
#include "money/PaySuccessViewController.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

ChooseZhifumaViewController::ChooseZhifumaViewController() = default;

void ChooseZhifumaViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildViews();
  // The rows are emptied before the first request, so a row count asked for before the reply
  // arrives is zero.
  arrData_.rows().clear();
  // The first load is page 1 with no search text.
  send(arrData_.restart(1), QString());
  tableView_->setDelegate_PullUp(this);
  tableView_->setDelegate_PullDown(this);
  tableView_->loadDataWithFrame(tableView_->geometry());

  // The pop-up is a child controller laid over the whole view, hidden until a row is tapped. Its
  // delegate is this controller, which gets clickzhifuma.
  pay_ = new PayzhifumaViewController();
  addChildViewController(pay_);
  pay_->view()->setParent(view());
  pay_->view()->setGeometry(view()->rect());
  pay_->view()->hide();
  pay_->setDelegate(this);
}

void ChooseZhifumaViewController::viewDidLayoutSubviews() {
  // tableView_ is made in viewDidLoad, so any earlier layout pass has nothing to place.
  if (!tableView_) return;
  // The table is reloaded only when its frame really changed, not on every layout pass.
  if (tableView_->geometry() != view()->rect()) {
    tableView_->setGeometry(view()->rect());
    tableView_->loadDataWithFrame(tableView_->geometry());
  }
  if (pay_) pay_->view()->setGeometry(view()->rect());
}

void ChooseZhifumaViewController::loadData(qint64 page, const QString& search) {
  send(arrData_.restart(page), search);
}

void ChooseZhifumaViewController::send(const PageCounter::Ticket& ticket, const QString& search) {
  Json request;
  request["businessType"] = "1040";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["pageNum"] = std::to_string(ticket.page);
  request["search"] = search.toStdString();
  showHudInView(view(), QString());
  // The callbacks hold a QPointer, so a reply that arrives after the screen is gone does nothing.
  QPointer<ChooseZhifumaViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, ticket](const Json& payload) {
        // The ticket travels with the request, so arrData_ can judge the reply against the load it
        // belongs to.
        if (self) self->receivePage(ticket, payload);
      },
      [self, ticket](const Json&) {
        if (!self) return;
        self->hideHud();
        // Lets go of a held pull so the list answers the next one.
        if (self->arrData_.failed(ticket)) self->tableView_->reloadData(self->arrData_.allLoaded());
      });
}

void ChooseZhifumaViewController::receivePage(const PageCounter::Ticket& ticket, const Json& payload) {
  hideHud();
  // take decides from the ticket whether this payload counts. With no result the table is left as
  // it is; otherwise the table is reloaded, told whether every page is now loaded.
  if (const std::optional<bool> allLoaded = arrData_.take(ticket, payload)) tableView_->reloadData(*allLoaded);
}

void ChooseZhifumaViewController::pullDownEvent() { send(arrData_.restart(1), searchText_); }

// A pull-up asks arrData_ for the next page's ticket and keeps the current search text.
void ChooseZhifumaViewController::pullUpEvent() { send(arrData_.next(), searchText_); }

bool ChooseZhifumaViewController::textFieldShouldReturn(QLineEdit* field) {
  // Only the header's field supplies the search text. Any other field leaves searchText_ as it
  // was, but still starts a fresh load from page 1.
  if (field && field == fldText_) searchText_ = field->text();
  send(arrData_.restart(1), searchText_);
  if (field) field->clearFocus();
  return true;
}

int ChooseZhifumaViewController::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(arrData().size());
}

platform::TableViewCell* ChooseZhifumaViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                           platform::IndexPath ip) {
  if (ip.row < 0 || ip.row >= static_cast<int>(arrData().size())) return nullptr;
  // The identifier matches the cell's default one, so every dequeued cell is a
  // ChooseZhifumaTableViewCell.
  auto* cell = static_cast<ChooseZhifumaTableViewCell*>(table.dequeueReusableCell(QStringLiteral("cell")));
  if (!cell) cell = new ChooseZhifumaTableViewCell();
  cell->loadRow(arrData()[static_cast<std::size_t>(ip.row)]);
  return cell;
}

double ChooseZhifumaViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return ChooseZhifumaTableViewCell::kHeight;
}

void ChooseZhifumaViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath ip) {
  // In view-only mode ("1") a tap does nothing.
  if (isWitch_ == QLatin1String("1")) return;
  if (ip.row < 0 || ip.row >= static_cast<int>(arrData().size())) return;
  // The row is copied, so a reload of the list before confirming does not change which code gets
  // paid.
  dicZhifuma_ = arrData()[static_cast<std::size_t>(ip.row)];
  pay_->view()->show();
  pay_->view()->raise();
  const PaymentCodeRow code = PaymentCodeRow::fromJson(dicZhifuma_);
  pay_->labMoney()->setText(QStringLiteral("%1元").arg(code.amount));
  pay_->labZhifuma()->setText(code.couponNum);
  QPalette pal = pay_->colorOfName()->palette();
  pal.setColor(QPalette::Window, code.providerColour);
  pay_->colorOfName()->setPalette(pal);
  pay_->colorOfName()->setText(code.providerName);
}

// Called by the pop-up's confirmation. The pop-up is hidden first, and the payment then uses the
// order and coupon ids of the row stored by didSelectRowAtIndexPath.
void ChooseZhifumaViewController::clickzhifuma() {
  pay_->view()->hide();
  Json request;
  request["businessType"] = "1033";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["orderId"] = json::stringValue(dicZhifuma_, "orderId");
  request["payCode"] = json::stringValue(dicZhifuma_, "couponId");
  // Only the redacted form of the request is logged.
  qCInfo(lcApp).noquote() << QString::fromStdString(json::dump(platform::redacted(request)));
  showHudInView(view(), QString());
  QPointer<ChooseZhifumaViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json& payload) {
        if (!self) return;
        auto* success = new PaySuccessViewController();
        success->setDicData(payload);
        if (platform::NavigationController* nav = self->navigationController()) nav->pushViewController(success, true);
        else delete success;
        self->hideHud();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

// Drag events are passed on so the pull-to-refresh table can track a pull.
void ChooseZhifumaViewController::scrollViewDidScroll(platform::ScrollView&) { tableView_->tableViewDidDragging(); }

void ChooseZhifumaViewController::scrollViewDidEndDragging(platform::ScrollView&, bool) {
  tableView_->tableViewDidEndDragging();
}
