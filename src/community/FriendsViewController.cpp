#include "community/FriendsViewController.h"

#include "community/CommunityLinks.h"
#include "community/FriendsTableViewCell.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"

#include <QPointer>

FriendsViewController::FriendsViewController() = default;
FriendsViewController::~FriendsViewController() = default;

void FriendsViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  dataArray_.clear();
  buildViews();
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->setDelegate_PullDown(this);
  tableView_->setDelegate_PullUp(this);
  layoutViews();
  startRequest();
}

void FriendsViewController::viewDidLayoutSubviews() {
  if (tableView_) layoutViews();
}

void FriendsViewController::startRequest() {
  showHudInView(view(), QString());
  QPointer<FriendsViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1038"},
           {"memberId", NetWork::getNetWork().memberId()},
           {"pageIndex", std::to_string(numberPage)}},
      [self](const Json& payload) {
        if (self) self->receivePage(payload);
      },
      [self](const Json&) {
        if (!self) return;
        self->hideHud();
        // Lets go of a held pull so the list answers the next one.
        self->tableView_->reloadData(false);
      });
}

void FriendsViewController::receivePage(const Json& payload) {
  hideHud();
  const Json* list = json::find(payload, "list");
  if (payload.is_object() && list && list->is_array()) {
    if (json::readInt(payload, "pageIndex").value_or(0) <= 1) dataArray_.clear();
    for (const Json& row : *list) dataArray_.push_back(row);
    tableView_->reloadData(numberPage == json::intValue(payload, "pageTotal"));
  } else {
    tableView_->reloadData(false);
  }
  tableView_->setHidden(dataArray_.empty());
}

void FriendsViewController::pullDownEvent() {
  numberPage = 1;
  startRequest();
}

void FriendsViewController::pullUpEvent() {
  numberPage += 1;
  startRequest();
}

void FriendsViewController::yaoqinggengduo() {
  if (platform::NavigationController* nav = navigationController()) nav->pushViewController(links::shareToEarn(false), true);
}

int FriendsViewController::numberOfRowsInSection(platform::TableView&, int) { return static_cast<int>(dataArray_.size()); }

platform::TableViewCell* FriendsViewController::cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath ip) {
  if (ip.row < 0 || ip.row >= static_cast<int>(dataArray_.size())) return nullptr;
  const QString id = QStringLiteral("FriendsTableViewCell");
  auto* cell = static_cast<FriendsTableViewCell*>(table.dequeueReusableCell(id));
  if (!cell) cell = new FriendsTableViewCell(id);
  cell->loadDataWithDic(dataArray_[static_cast<std::size_t>(ip.row)]);
  return cell;
}

double FriendsViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return FriendsTableViewCell::kHeight;
}

void FriendsViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
  if (&scrollView == tableView_) tableView_->tableViewDidDragging();
}

void FriendsViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
  if (&scrollView == tableView_) tableView_->tableViewDidEndDragging();
}
