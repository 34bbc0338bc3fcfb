/*
 * Drives the partners list. On load it builds the views, acts as the table's data source, delegate
 * and pull handler, and asks for the page the counter stands on. Every request goes through send
 * with a PageCounter ticket. receivePage gives the reply to the PagedList, which decides by that
 * ticket whether the reply still counts; only then is the table reloaded. Pull down restarts at
 * page 1 and pull up asks for the next page. Drag events are passed to the pull-to-refresh table
 * so it can track a pull.
 */
#include "community/FriendsViewController.h"

#include "community/CommunityLinks.h"
#include "community/FriendsTableViewCell.h"
#include "community/PartnerRecords.h"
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
  // The list starts empty, so the first reply is all the table shows.
  dataArray_.rows().clear();
  buildViews();
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->setDelegate_PullDown(this);
  tableView_->setDelegate_PullUp(this);
  // Layout comes before the request, so the table already has its frame, and has loaded with it,
  // when rows arrive.
  layoutViews();
  startRequest();
}

void FriendsViewController::viewDidLayoutSubviews() {
  if (tableView_) layoutViews();
}

void FriendsViewController::startRequest() { send(dataArray_.restart(dataArray_.page())); }

void FriendsViewController::send(const PageCounter::Ticket& ticket) {
  showHudInView(view(), QString());
  // The callbacks may run after the screen is gone; the guarded pointer turns them into no-ops
  // then.
  QPointer<FriendsViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1038"},
           {"memberId", NetWork::getNetWork().memberId()},
           {"pageIndex", std::to_string(ticket.page)}},
      [self, ticket](const Json& payload) {
        if (self) self->receivePage(ticket, payload);
      },
      [self, ticket](const Json&) {
        if (!self) return;
        self->hideHud();
        // Lets go of a held pull so the list answers the next one.
        if (self->dataArray_.failed(ticket)) self->tableView_->reloadData(self->dataArray_.allLoaded());
      });
}

void FriendsViewController::receivePage(const PageCounter::Ticket& ticket, const Json& payload) {
  hideHud();
  // When take gives no value, the reply is dropped and the table stays as it is. Otherwise the
  // value says whether every page is in, which the table uses to allow or stop further pull-ups.
  const std::optional<bool> allLoaded = dataArray_.take(ticket, community::partnersPage(payload));
  if (!allLoaded) return;
  tableView_->reloadData(*allLoaded);
  // With no partners the table hides, uncovering the empty view that lies beneath it.
  tableView_->setHidden(dataArray().empty());
}

// Unlike startRequest, which repeats the current page, a pull down always goes back to page 1.
void FriendsViewController::pullDownEvent() { send(dataArray_.restart(1)); }

void FriendsViewController::pullUpEvent() { send(dataArray_.next()); }

void FriendsViewController::yaoqinggengduo() {
  // Pushes animated only when the screen sits in a navigation stack; otherwise the tap does
  // nothing.
  if (platform::NavigationController* nav = navigationController()) nav->pushViewController(links::shareToEarn(false), true);
}

int FriendsViewController::numberOfRowsInSection(platform::TableView&, int) { return static_cast<int>(dataArray().size()); }

platform::TableViewCell* FriendsViewController::cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath ip) {
  // A row outside the list gets no cell.
  if (ip.row < 0 || ip.row >= static_cast<int>(dataArray().size())) return nullptr;
  const QString id = QStringLiteral("FriendsTableViewCell");
  // Cells under this identifier are only ever made on the next line, so the cast holds.
  auto* cell = static_cast<FriendsTableViewCell*>(table.dequeueReusableCell(id));
  if (!cell) cell = new FriendsTableViewCell(id);
  cell->loadDataWithDic(dataArray()[static_cast<std::size_t>(ip.row)]);
  return cell;
}

double FriendsViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return FriendsTableViewCell::kHeight;
}

void FriendsViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
  // Only drags of this screen's own table are passed on.
  if (&scrollView == tableView_) tableView_->tableViewDidDragging();
}

void FriendsViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
  if (&scrollView == tableView_) tableView_->tableViewDidEndDragging();
}
