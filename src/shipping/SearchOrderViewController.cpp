/*
 * Runs the waybill lookup screen: a number field, a company field and a list of past lookups
 * loaded with 1015 under the device token. A number that is typed and returned, or read by the
 * barcode reader, goes to 1055 to detect its company. A company picked from the express list
 * arrives by the postExpressInfo notification. Search checks both fields and sends 1017, and the
 * answer opens the detail page; tapping a history row opens that page from the row's dictionary.
 * Two counters, companyTurn_ and searchTurn_, let only the latest company request and the latest
 * search act on their answers.
 */
#include "shipping/SearchOrderViewController.h"

#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/NavigationItem.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/AlertPresenter.h"
#include "platform/UserDefaults.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/PullToRefreshTableView.h"
#include "shipping/KuaidiDetailViewController.h"
#include "shipping/ProviderRecord.h"
#include "shipping/SearchTableViewCell.h"
#include "shipping/kuaidiListViewController.h"

#include <QLabel>
#include <QLineEdit>

namespace {

std::string deviceToken() {
  // A missing DeviceID gives an empty token rather than none.
  return platform::UserDefaults::standard().stringForKey("DeviceID").value_or(std::string());
}

void logRequest(const Json& request) {
  qCInfo(lcApp).noquote() << QString::fromStdString(json::dump(platform::redacted(request)));
}

}  // namespace

SearchOrderViewController::SearchOrderViewController() = default;

SearchOrderViewController::~SearchOrderViewController() {
  // Removing the observer here stops the notification from reaching a destroyed screen, since the
  // handler captures a raw this.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

platform::TableView* SearchOrderViewController::tableView() const { return tableView_; }

void SearchOrderViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildControls();
  layoutControls();
  requestHistory();
  platform::NotificationCenter::defaultCenter().addObserver(
      this, "postExpressInfo", [this](const platform::Notification& n) { getMessage(n); });
}

void SearchOrderViewController::viewDidLayoutSubviews() {
  if (tableView_) layoutControls();
}

void SearchOrderViewController::requestHistory() {
  showHudInView(view(), QString());
  QPointer<SearchOrderViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1015"}, {"token", deviceToken()}},
      [self](const Json& payload) {
        if (!self) return;
        self->hideHud();
        self->arrData_ = lookupHistoryFromPayload(payload);
        self->tableView_->reloadData();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void SearchOrderViewController::detectCompany(const std::optional<QString>& number) {
  Json request;
  request["businessType"] = "1055";
  // With no number, as when the reader finds nothing, the request goes out without expressNum.
  if (number) request["expressNum"] = number->toStdString();
  logRequest(request);
  // Each request takes a new turn, and getMessage also bumps the counter, so an older answer no
  // longer matches. Example: turn 3 is sent, the visitor picks a company (turn 4), then answer 3
  // arrives and is ignored.
  const std::uint64_t turn = ++companyTurn_;
  showHudInView(view(), QString());
  QPointer<SearchOrderViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, turn](const Json& payload) {
        if (!self) return;
        self->hideHud();
        // A newer number or a company chosen since: this answer is for
        // something the visitor no longer asks about.
        if (turn == self->companyTurn_) self->takeCompany(payload);
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void SearchOrderViewController::takeCompany(const Json& provider) {
  // A non-object payload reads as an empty company, so all four members and the name field are
  // cleared.
  const ProviderRecord company = ProviderRecord::fromJson(provider.is_object() ? provider : Json::object());
  expressName_ = QString::fromStdString(company.providerName);
  expressType_ = QString::fromStdString(company.providerId);
  expressImage_ = QString::fromStdString(company.providerLogo);
  expressTel_ = QString::fromStdString(company.providerTel);
  fldExpressName_->setText(expressName_);
}

bool SearchOrderViewController::textFieldShouldReturn(QLineEdit* field) {
  // Detection runs on the number field's text, whichever field returned.
  detectCompany(fldExpressNum_->text());
  if (field) field->clearFocus();
  return true;
}

void SearchOrderViewController::clickSaoyisao() {
  auto* reader = new platform::BarcodeReaderController();
  reader->setDelegate(this);
  reader->setShowsControls(false);
  // Interleaved 2 of 5 reads parts of other barcodes as short numbers: off.
  reader->scanner().setEnabled(platform::BarcodeDecoder::Symbology::Interleaved2of5, false);
  // readd_ keeps the reader so the dismiss button can close it.
  readd_ = reader;
  layOverlayOn(reader);
  QPointer<SearchOrderViewController> self = this;
  // The scan line starts only once the presentation has finished, and only if this screen still
  // exists.
  presentViewController(reader, true, [self] {
    if (self) self->startScanLine();
  });
}

void SearchOrderViewController::dismissBtnClick() {
  // The window's root hosts the presentation: the reader dismisses itself.
  if (readd_) readd_->dismissViewController(true);
}

void SearchOrderViewController::imagePickerController(platform::BarcodeReaderController& reader,
                                                      const std::vector<platform::BarcodeSymbol>& results) {
  std::optional<QString> number;
  // Only the first symbol read is used. With none, the number stays unset, which empties the field
  // and sends 1055 without a number.
  if (!results.empty()) number = results.front().text;
  qCInfo(lcApp).noquote() << QStringLiteral("运单号===") + number.value_or(QString());
  qCInfo(lcApp).noquote() << number.value_or(QString());
  fldExpressNum_->setText(number.value_or(QString()));
  detectCompany(number);
  reader.dismissViewController(true);
}

void SearchOrderViewController::clickChoose() { push(new kuaidiListViewController()); }

void SearchOrderViewController::getMessage(const platform::Notification& notification) {
  const ProviderRecord company = ProviderRecord::fromCarriedForm(notification.userInfo);
  ++companyTurn_;  // the visitor's choice outranks a detection still on its way
  expressName_ = QString::fromStdString(company.providerName);
  expressType_ = QString::fromStdString(company.providerId);
  expressTel_ = QString::fromStdString(company.providerTel);
  expressImage_ = QString::fromStdString(company.providerLogo);
  fldExpressName_->setText(expressName_);
}

void SearchOrderViewController::clickSearch() {
  // Both fields must be filled. The company is checked by the field's text, while the request
  // sends the stored expressName_ and the other members.
  if (fldExpressNum_->text().isEmpty()) {
    platform::showTipAlert("请输入运单号");
    return;
  }
  if (fldExpressName_->text().isEmpty()) {
    platform::showTipAlert("请选择快递公司");
    return;
  }
  Json request;
  request["businessType"] = "1017";
  request["expressName"] = expressName_.toStdString();
  request["expressNum"] = fldExpressNum_->text().toStdString();
  request["providerType"] = expressType_.toStdString();
  request["providerLogo"] = expressImage_.toStdString();
  request["providerTel"] = expressTel_.toStdString();
  request["token"] = deviceToken();
  // searchTurn_ marks this search as the latest, so an earlier one that answers later is ignored.
  const std::uint64_t turn = ++searchTurn_;
  showHudInView(view(), QString());
  QPointer<SearchOrderViewController> self = this;
  // The company values are copied now, so the page shows the ones searched with even if a later
  // pick changes the members.
  const QString tel = expressTel_, image = expressImage_, name = expressName_;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, turn, tel, image, name](const Json& payload) {
        if (!self) return;
        self->hideHud();
        // Only the last search opens a page, and only onto this screen.
        if (turn != self->searchTurn_ || !self->isVisible()) return;
        auto* page = new KuaidiDetailViewController();
        page->setDicData(payload);
        page->setStrTel(tel);
        page->setStrImage(image);
        page->setStrName(name);
        self->push(page);
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

platform::TableViewCell* SearchOrderViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                          platform::IndexPath ip) {
  auto* cell = static_cast<SearchTableViewCell*>(table.dequeueReusableCell(QString::fromUtf8(SearchTableViewCell::kIdentifier)));
  if (!cell) cell = new SearchTableViewCell();
  const LookupHistoryRow& row = arrData_.at(static_cast<std::size_t>(ip.row));
  cell->labName()->setText(QString::fromStdString(row.companyName));
  cell->labNumber()->setText(QStringLiteral("运单号:") + QString::fromStdString(row.expressNum));
  cell->labTime()->setText(QString::fromStdString(row.createDate));
  return cell;
}

double SearchOrderViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return SearchTableViewCell::kHeight;
}

void SearchOrderViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath ip) {
  // Rows outside arrData_ do nothing.
  if (ip.row < 0 || ip.row >= static_cast<int>(arrData_.size())) return;
  auto* page = new KuaidiDetailViewController();
  // A history row opens the page from its stored dictionary with tag "1", instead of from a fresh
  // 1017 answer as a search does.
  page->setDicParam(arrData_[static_cast<std::size_t>(ip.row)].dic);
  page->setStrTag(QStringLiteral("1"));
  push(page);
}

