/*
 * Shows one company cell per entry of a mark list and draws the tag on rows marked "0". A tap
 * marks the tapped row "0" and every other row "1", then reloads the table.
 */
#include "shipping/ChooseKuaidiViewController.h"

#include "platform/ImageView.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"
#include "shipping/KuaidiListTableViewCell.h"

ChooseKuaidiViewController::ChooseKuaidiViewController() = default;

void ChooseKuaidiViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("选择快递公司")));
  tableView_ = new platform::TableView(view());
  // Each row takes the cell's fixed height from the table itself.
  tableView_->setRowHeight(KuaidiListTableViewCell::kHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  viewDidLayoutSubviews();
  tableView_->reloadData();
}

void ChooseKuaidiViewController::viewDidLayoutSubviews() {
  if (tableView_) tableView_->setGeometry(view()->rect());
}

platform::TableViewCell* ChooseKuaidiViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                          platform::IndexPath ip) {
  // Assumes any reusable cell under this identifier is a KuaidiListTableViewCell; a new one is
  // made when none is free.
  auto* cell = static_cast<KuaidiListTableViewCell*>(table.dequeueReusableCell(KuaidiListTableViewCell::kIdentifier));
  if (!cell) cell = new KuaidiListTableViewCell();
  // Every fill follows the row's mark, so a reused cell never shows another row's.
  cell->imageTag()->setVisible(arrTag_.value(ip.row) == QStringLiteral("0"));
  return cell;
}

void ChooseKuaidiViewController::didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath ip) {
  // Tapping row 2 turns ["0","1","1"] into ["1","1","0"]; the whole table reloads so the
  // previously marked row redraws too.
  for (int i = 0; i < arrTag_.size(); ++i) arrTag_[i] = i == ip.row ? QStringLiteral("0") : QStringLiteral("1");
  table.reloadData();
}
