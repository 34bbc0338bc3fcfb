/*
 * Serves several message lists from one controller, each set up by a Kind: title, page code, row
 * height, read-flag key, message-id key, message type and whether to show a progress overlay.
 * Pages flow through send and receivePage with PageCounter tickets, so a reply counts only when
 * the PagedList accepts its ticket. markRead reports a message as read (1021). After the service
 * answers, setReadFlag marks the matching row locally and reloads the table.
 */
#include "community/MessageListViewController.h"

#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"

#include <QPointer>

MessageListViewController::MessageListViewController(const Kind& kind) : kind_(kind) {}

void MessageListViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kind_.title)));
  dataArray_.rows().clear();
  buildViews();
  startRequest();
}

// Asks again for the page the list already stands on.
void MessageListViewController::startRequest() { loadData(dataArray_.page()); }

void MessageListViewController::loadData(qint64 page) { send(dataArray_.restart(page)); }

void MessageListViewController::send(const PageCounter::Ticket& ticket) {
  const Json request{{"businessType", kind_.pageCode},
                     {"memberId", NetWork::getNetWork().memberId()},
                     {"pageIndex", std::to_string(ticket.page)}};
  // The overlay shows only for kinds that want it; both reply paths hide it under the same
  // condition.
  if (kind_.progressOverlay) showHudInView(view(), QString());
  QPointer<MessageListViewController> self = this;
  const bool overlay = kind_.progressOverlay;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, ticket](const Json& payload) {
        if (self) self->receivePage(ticket, payload);
      },
      [self, ticket, overlay](const Json&) {
        if (!self) return;
        if (overlay) self->hideHud();
        // Lets go of a held pull, so the list answers the next one.
        if (self->dataArray_.failed(ticket)) self->tableView_->reloadData(self->dataArray_.allLoaded());
      });
}

void MessageListViewController::receivePage(const PageCounter::Ticket& ticket, const Json& payload) {
  if (kind_.progressOverlay) hideHud();
  // No value means the reply no longer counts; it is dropped without touching the table.
  const std::optional<bool> allLoaded = dataArray_.take(ticket, payload);
  if (!allLoaded) return;
  // An empty list brings up the placeholder, raised above the table, and hides the table.
  if (dataArray().empty()) {
    scrollNo_->show();
    scrollNo_->raise();
    tableView_->hide();
  }
  tableView_->reloadData(*allLoaded);
}

// A pull down always restarts at page 1.
void MessageListViewController::pullDownEvent() { send(dataArray_.restart(1)); }

void MessageListViewController::pullUpEvent() { send(dataArray_.next()); }

bool MessageListViewController::isUnread(const Json& row) const {
  // A row is unread while its flag key holds zero.
  return json::isZero(row, kind_.flagKey);
}

void MessageListViewController::markRead(const Json& row) {
  // A row without an id sends an empty msgId.
  const std::string messageId = json::stringValue(row, kind_.messageIdKey);
  const Json request{{"businessType", "1021"},
                     {"memberId", NetWork::getNetWork().memberId()},
                     {"msgType", kind_.msgType},
                     {"msgId", messageId}};
  QPointer<MessageListViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, tapped = row](const Json&) {
        if (self) self->setReadFlag(tapped);
      },
      nullptr);
}

void MessageListViewController::setReadFlag(const Json& tapped) {
  // The rows may have been reloaded meanwhile: the tapped message is found by
  // its id; a row without an id only by all it holds, and only that one row.
  const std::string messageId = json::stringValue(tapped, kind_.messageIdKey);
  for (Json& row : dataArray_.rows()) {
    // With an id, every row whose id matches is marked. Without one, a row must equal the tapped
    // record in everything it holds. For example, a tapped {msgId "7"} also marks a second row
    // whose msgId is "7".
    if (messageId.empty() ? row != tapped : json::stringValue(row, kind_.messageIdKey) != messageId) continue;
    // Setting "1" makes isUnread false for this row from now on.
    row[kind_.flagKey] = "1";
    // Without an id, only the first identical row is marked.
    if (messageId.empty()) break;
  }
  tableView_->reloadData();
}

const Json* MessageListViewController::rowAt(platform::IndexPath ip) const {
  // A row outside the list gives null.
  if (ip.row < 0 || ip.row >= static_cast<int>(dataArray().size())) return nullptr;
  return &dataArray()[static_cast<std::size_t>(ip.row)];
}

int MessageListViewController::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(dataArray().size());
}

double MessageListViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return kind_.rowHeight;
}

void MessageListViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
  if (&scrollView == tableView_) tableView_->tableViewDidDragging();
}

void MessageListViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
  if (&scrollView == tableView_) tableView_->tableViewDidEndDragging();
}
