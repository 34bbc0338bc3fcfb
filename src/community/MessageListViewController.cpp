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
  dataArray_.clear();
  buildViews();
  startRequest();
}

void MessageListViewController::startRequest() { loadData(numberPage); }

void MessageListViewController::loadData(qint64 page) {
  const Json request{{"businessType", kind_.pageCode},
                     {"memberId", NetWork::getNetWork().memberId()},
                     {"pageIndex", std::to_string(page)}};
  if (kind_.progressOverlay) showHudInView(view(), QString());
  QPointer<MessageListViewController> self = this;
  const bool overlay = kind_.progressOverlay;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json& payload) {
        if (self) self->receivePage(payload);
      },
      [self, overlay](const Json&) {
        if (!self) return;
        if (overlay) self->hideHud();
        // Lets go of a held pull, so the list answers the next one.
        self->tableView_->reloadData(false);
      });
}

void MessageListViewController::receivePage(const Json& payload) {
  if (kind_.progressOverlay) hideHud();
  // Only a page clears the rows: a payload that is no dictionary keeps them.
  if (payload.is_object() && json::intValue(payload, "pageIndex") <= 1) dataArray_.clear();
  if (const Json* list = json::find(payload, "list"); list && list->is_array())
    for (const Json& row : *list)
      if (row.is_object()) dataArray_.push_back(row);
  if (dataArray_.empty()) {
    scrollNo_->show();
    scrollNo_->raise();
    tableView_->hide();
  }
  tableView_->reloadData(numberPage == json::intValue(payload, "pageTotal"));
}

void MessageListViewController::pullDownEvent() {
  numberPage = 1;
  loadData(numberPage);
}

void MessageListViewController::pullUpEvent() {
  numberPage += 1;
  loadData(numberPage);
}

bool MessageListViewController::isUnread(const Json& row) const {
  return json::readIntegerValue(row, kind_.flagKey) == 0;
}

void MessageListViewController::markRead(const Json& row) {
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
  for (Json& row : dataArray_) {
    if (messageId.empty() ? row != tapped : json::stringValue(row, kind_.messageIdKey) != messageId) continue;
    row[kind_.flagKey] = "1";
    if (messageId.empty()) break;
  }
  tableView_->reloadData();
}

const Json* MessageListViewController::rowAt(platform::IndexPath ip) const {
  if (ip.row < 0 || ip.row >= static_cast<int>(dataArray_.size())) return nullptr;
  return &dataArray_[static_cast<std::size_t>(ip.row)];
}

void MessageListViewController::push(platform::ViewController* screen) {
  if (platform::NavigationController* nav = navigationController()) nav->pushViewController(screen, true);
  else delete screen;
}

int MessageListViewController::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(dataArray_.size());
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
