#pragma once
// What the message-list tests and their pictures share: a page of rows as the
// service sends it, and a tap on a row.
#include "community/MessageListViewController.h"
#include "platform/Json.h"
#include "platform/TableView.h"
#include "shell/PullToRefreshTableView.h"

#include <vector>

namespace messagelists {

inline Json page(int pageIndex, int pageTotal, std::vector<Json> rows) {
  return Json{{"pageIndex", std::to_string(pageIndex)}, {"pageTotal", pageTotal}, {"list", Json(rows)}};
}

inline void tap(MessageListViewController* list, int row) {
  list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath{0, row});
}

}  // namespace messagelists
