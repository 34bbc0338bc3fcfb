/*
 * Shows the system message list on top of MessageListViewController and hands kKind to the base
 * list. Each row is drawn by a reused or new SysMessageTableViewCell filled from the row's record.
 * A tap pushes the message's web page, titled with its "title" and opening its "webUrl", and then
 * marks that record read.
 */
#include "community/SysMessageListViewController.h"

#include "community/CommunityLinks.h"
#include "community/SysMessageTableViewCell.h"

const MessageListViewController::Kind SysMessageListViewController::kKind{
    "系统消息", "1020", "2", "isNew", "msgId", SysMessageTableViewCell::kHeight, true, false};

SysMessageListViewController::SysMessageListViewController() : MessageListViewController(kKind) {}

platform::TableViewCell* SysMessageListViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                            platform::IndexPath ip) {
  const Json* row = rowAt(ip);
  if (!row) return nullptr;
  auto* cell = static_cast<SysMessageTableViewCell*>(table.dequeueReusableCell(SysMessageTableViewCell::kIdentifier));
  if (!cell) cell = new SysMessageTableViewCell();
  cell->loadDataWithDic(*row);
  // The separator is hidden only on the last row: with 3 rows, row 2 gives 2 + 1 == 3 and hides
  // it.
  cell->lineView()->setVisible(ip.row + 1 != static_cast<int>(dataArray().size()));
  return cell;
}

void SysMessageListViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath ip) {
  const Json* row = rowAt(ip);
  if (!row) return;
  // The tapped record is copied, so push and markRead do not read through the row pointer after
  // the page is pushed.
  const Json tapped = *row;
  push(links::webPage(QString::fromStdString(json::stringValue(tapped, "title")),
                      QString::fromStdString(json::stringValue(tapped, "webUrl"))));
  markRead(tapped);
}
