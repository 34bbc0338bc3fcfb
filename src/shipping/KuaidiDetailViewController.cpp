/*
 * Builds the tracking page for one waybill and fills it in up to two passes. viewDidLoad makes the
 * controls, then shows the name and image set by the opener and the number and steps read from
 * dicData_. When strTag_ is "1", it also sends a 1017 lookup built from the dicParam_ row, and
 * showTrace replaces the number, steps, logo, telephone and name from the reply and that row. The
 * table then draws one KuaidiDetalTableViewCell per entry of arrData_, with the first entry as the
 * current step.
 */
#include "shipping/KuaidiDetailViewController.h"

#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shipping/KuaidiDetalTableViewCell.h"
#include "shipping/WaybillRecords.h"
#include "util/Telephone.h"

#include <QLabel>
#include <QPointer>

namespace {

// Puts the waybill caption in front of the number. An empty number leaves only the caption.
QString numberText(const std::string& number) { return QStringLiteral("运单号：") + QString::fromStdString(number); }

}  // namespace

KuaidiDetailViewController::KuaidiDetailViewController() = default;

KuaidiDetailViewController::~KuaidiDetailViewController() = default;

// buildControls must run before anything else here, because every pointer used below starts as
// nullptr.
void KuaidiDetailViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildControls();
  tableView_->setTableHeaderView(viewHeader_);

  // The first fill comes from the reply the opener already holds. When requestTrace runs, its
  // reply later overwrites these values.
  const WaybillTrace trace = WaybillTrace::fromPayload(dicData_);
  labName_->setText(strName_);
  labOrder_->setText(numberText(trace.number));
  platform::setImageWithURL(image_, strImage_);
  arrData_ = trace.list;
  layoutControls();
  tableView_->reloadData();
  // Only tag "1" sends a lookup. Any other tag, including an empty one, keeps what dicData_ gave.
  if (strTag_ == QStringLiteral("1")) requestTrace();
}

void KuaidiDetailViewController::viewDidLayoutSubviews() {
  // Layout can be asked for before viewDidLoad has built the table, and the controls do not exist
  // yet then.
  if (tableView_) layoutControls();
}

// Each request field is copied from the history row in dicParam_. A key the row lacks is passed as
// whatever json::stringValue returns for it.
void KuaidiDetailViewController::requestTrace() {
  auto row = [this](const char* key) { return json::stringValue(dicParam_, key); };
  Json request;
  request["businessType"] = "1017";
  request["expressName"] = row("companyName");
  request["expressNum"] = row("expressNum");
  request["providerType"] = row("companyType");
  request["providerLogo"] = row("providerLogo");
  request["providerTel"] = row("providerTel");
  request["token"] = "";
  QPointer<KuaidiDetailViewController> self = this;
  // The reply may arrive after the page has gone, so the QPointer turns the callback into a no-op
  // then. The failure callback does nothing, so the page keeps its first fill.
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json& payload) {
        if (self) self->showTrace(payload);
      },
      [](const Json&) {});
}

void KuaidiDetailViewController::showTrace(const Json& payload) {
  // The number and steps come from the reply, but the logo, telephone and company name come from
  // the history row. strTel_ is replaced here, so call() dials the row's number after a lookup.
  const WaybillTrace trace = WaybillTrace::fromPayload(payload);
  const LookupHistoryRow row = LookupHistoryRow::fromJson(dicParam_);
  labOrder_->setText(numberText(trace.number));
  arrData_ = trace.list;
  platform::setImageWithURL(image_, QString::fromStdString(row.providerLogo));
  strTel_ = QString::fromStdString(row.providerTel);
  labName_->setText(QString::fromStdString(row.companyName));
  tableView_->reloadData();
}

void KuaidiDetailViewController::call() {
  // The number comes from the service: only telephone text reaches the dialler.
  util::dialTelephone(strTel_);
}

platform::TableViewCell* KuaidiDetailViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                           platform::IndexPath ip) {
  return KuaidiDetalTableViewCell::stepCell(table, arrData_, ip.row);
}

// Every row has the same fixed height, 88, matching the row height set on the table in
// buildControls.
double KuaidiDetailViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return KuaidiDetalTableViewCell::kHeight;
}
