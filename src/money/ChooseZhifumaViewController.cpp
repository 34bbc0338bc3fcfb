#include "money/ChooseZhifumaViewController.h"

#include "money/ChooseZhifumaTableViewCell.h"
#include "money/PaySuccessViewController.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "util/GlobalMethod.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

ChooseZhifumaViewController::ChooseZhifumaViewController() = default;

void ChooseZhifumaViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildViews();
  arrData_.clear();
  pageNumber_ = 1;
  loadData(1, QString());
  tableView_->setDelegate_PullUp(this);
  tableView_->setDelegate_PullDown(this);
  tableView_->loadDataWithFrame(tableView_->geometry());

  pay_ = new PayzhifumaViewController();
  addChildViewController(pay_);
  pay_->view()->setParent(view());
  pay_->view()->setGeometry(view()->rect());
  pay_->view()->hide();
  pay_->setDelegate(this);
}

void ChooseZhifumaViewController::viewDidLayoutSubviews() {
  if (!tableView_) return;
  if (tableView_->geometry() != view()->rect()) {
    tableView_->setGeometry(view()->rect());
    tableView_->loadDataWithFrame(tableView_->geometry());
  }
  if (pay_) pay_->view()->setGeometry(view()->rect());
}

void ChooseZhifumaViewController::loadData(qint64 page, const QString& search) {
  if (page <= 1) ++generation_;
  Json request;
  request["businessType"] = "1040";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["pageNum"] = std::to_string(page);
  request["search"] = search.toStdString();
  showHudInView(view(), QString());
  QPointer<ChooseZhifumaViewController> self = this;
  const quint64 generation = generation_;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, generation](const Json& payload) {
        if (self) self->receivePage(generation, payload);
      },
      [self](const Json&) {
        if (!self) return;
        self->hideHud();
        // Lets go of a held pull so the list answers the next one.
        self->tableView_->reloadData(false);
      });
}

void ChooseZhifumaViewController::receivePage(quint64 generation, const Json& payload) {
  hideHud();
  if (generation != generation_) return;
  if (payload.is_object() && json::readInt(payload, "pageIndex").value_or(0) <= 1) arrData_.clear();
  if (const Json* list = json::find(payload, "list"); list && list->is_array())
    for (const Json& row : *list)
      if (row.is_object()) arrData_.push_back(row);
  const long long pageTotal = json::readInt(payload, "pageTotal").value_or(0);
  tableView_->reloadData(pageTotal != 0 && pageTotal == pageNumber_);
}

void ChooseZhifumaViewController::pullDownEvent() {
  pageNumber_ = 1;
  loadData(1, searchText_);
}

void ChooseZhifumaViewController::pullUpEvent() {
  pageNumber_ += 1;
  loadData(pageNumber_, searchText_);
}

bool ChooseZhifumaViewController::textFieldShouldReturn(QLineEdit* field) {
  if (field && field == fldText_) searchText_ = field->text();
  pageNumber_ = 1;
  loadData(1, searchText_);
  if (field) field->clearFocus();
  return true;
}

int ChooseZhifumaViewController::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(arrData_.size());
}

platform::TableViewCell* ChooseZhifumaViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                           platform::IndexPath ip) {
  if (ip.row < 0 || ip.row >= static_cast<int>(arrData_.size())) return nullptr;
  auto* cell = static_cast<ChooseZhifumaTableViewCell*>(table.dequeueReusableCell(QStringLiteral("cell")));
  if (!cell) cell = new ChooseZhifumaTableViewCell();
  cell->loadRow(arrData_[static_cast<std::size_t>(ip.row)]);
  return cell;
}

double ChooseZhifumaViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return ChooseZhifumaTableViewCell::kHeight;
}

void ChooseZhifumaViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath ip) {
  if (isWitch_ == QLatin1String("1")) return;
  if (ip.row < 0 || ip.row >= static_cast<int>(arrData_.size())) return;
  dicZhifuma_ = arrData_[static_cast<std::size_t>(ip.row)];
  pay_->view()->show();
  pay_->view()->raise();
  pay_->labMoney()->setText(QStringLiteral("%1元").arg(QString::fromStdString(json::stringValue(dicZhifuma_, "amount"))));
  pay_->labZhifuma()->setText(QString::fromStdString(json::stringValue(dicZhifuma_, "couponNum")));
  QPalette pal = pay_->colorOfName()->palette();
  pal.setColor(QPalette::Window, GlobalMethod::colorWithHexString(json::stringValue(dicZhifuma_, "providerColor")));
  pay_->colorOfName()->setPalette(pal);
  pay_->colorOfName()->setText(QString::fromStdString(json::stringValue(dicZhifuma_, "providerName")));
}

void ChooseZhifumaViewController::clickzhifuma() {
  pay_->view()->hide();
  Json request;
  request["businessType"] = "1033";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["orderId"] = json::stringValue(dicZhifuma_, "orderId");
  request["payCode"] = json::stringValue(dicZhifuma_, "couponId");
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

void ChooseZhifumaViewController::scrollViewDidScroll(platform::ScrollView&) { tableView_->tableViewDidDragging(); }

void ChooseZhifumaViewController::scrollViewDidEndDragging(platform::ScrollView&, bool) {
  tableView_->tableViewDidEndDragging();
}
