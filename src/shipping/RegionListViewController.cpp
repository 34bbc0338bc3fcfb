/*
 * Serves as the base of the region pickers. viewDidLoad puts a titled header and a full-view table
 * in place, then sends 1014 with this level's cityType and parentId. The answer is parsed, shaped
 * by sectionsToShow and shown, and a tapped row goes to didPick. Cells are reused under one
 * identifier and styled only when first made.
 */
#include "shipping/RegionListViewController.h"

#include "platform/AppStyle.h"
#include "platform/NavigationItem.h"
#include "platform/TableViewCell.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"

#include <QLabel>

RegionListViewController::RegionListViewController(const char* title, const char* cityType)
    : title_(title), cityType_(cityType) {}

void RegionListViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(title_)));
  tableView_ = new platform::TableView(view());
  tableView_->setRowHeight(kRowHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  viewDidLayoutSubviews();
  requestRegions();
}

void RegionListViewController::viewDidLayoutSubviews() {
  // Until viewDidLoad has made the table, there is nothing to size.
  if (tableView_) tableView_->setGeometry(view()->rect());
}

void RegionListViewController::requestRegions() {
  // The progress overlay is hidden again on both an answer and a failure, as long as the screen
  // still exists.
  showHudInView(view(), QString());
  const Json param{{"businessType", "1014"},
                   {"providerType", "2"},
                   {"cityType", cityType_},
                   {"pId", parentId().toStdString()}};
  // The guarded pointer lets an answer that arrives after the screen is gone be dropped.
  QPointer<RegionListViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      param,
      [self](const Json& payload) {
        if (!self) return;
        self->hideHud();
        self->dataArray_ = self->sectionsToShow(regionSectionsFromPayload(payload));
        self->tableView_->reloadData();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

int RegionListViewController::numberOfRowsInSection(platform::TableView&, int section) {
  // A section index outside dataArray_ counts as empty, so a call before the answer arrives gives
  // 0 rows.
  return section >= 0 && section < static_cast<int>(dataArray_.size())
             ? static_cast<int>(dataArray_[section].cityList.size())
             : 0;
}

platform::TableViewCell* RegionListViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                        platform::IndexPath ip) {
  // Rows beyond the section give no cell rather than reading past cityList.
  if (ip.row >= numberOfRowsInSection(table, ip.section)) return nullptr;
  const QString identifier = QString::fromUtf8(kCellIdentifier);
  platform::TableViewCell* cell = table.dequeueReusableCell(identifier);
  if (!cell) {
    cell = new platform::TableViewCell(identifier);
    // Style is set only on a new cell; a dequeued one already carries it.
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->textLabel()->setFont(platform::style::font(13));
    QPalette pal = cell->textLabel()->palette();
    pal.setColor(QPalette::WindowText, QColor(50, 50, 50));
    cell->textLabel()->setPalette(pal);
  }
  cell->textLabel()->setText(QString::fromStdString(dataArray_[ip.section].cityList[ip.row].cityName));
  return cell;
}

void RegionListViewController::didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath ip) {
  if (ip.row >= numberOfRowsInSection(table, ip.section)) return;
  didPick(dataArray_[ip.section].cityList[ip.row]);
}
