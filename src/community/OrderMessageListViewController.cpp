/*
 * Parcel messages shown in TrackTableViewCell rows, reused under the identifier orderMessage;
 * selecting a row marks it read through the base list and pushes the order detail link built from
 * the row's orderId.
 */
#include "community/OrderMessageListViewController.h"

#include "community/CommunityLinks.h"
#include "shipping/TrackTableViewCell.h"

const MessageListViewController::Kind OrderMessageListViewController::kKind{
    "快件消息", "1019", "1", "IsRead", "id", 80, true, false};

OrderMessageListViewController::OrderMessageListViewController() : MessageListViewController(kKind) {}

platform::TableViewCell* OrderMessageListViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                              platform::IndexPath ip) {
  const Json* row = rowAt(ip);
  if (!row) return nullptr;
  const QString id = QStringLiteral("orderMessage");
  auto* cell = static_cast<TrackTableViewCell*>(table.dequeueReusableCell(id));
  if (!cell) cell = new TrackTableViewCell(id);
  cell->loadMessageDataWithDic(*row);
  return cell;
}

void OrderMessageListViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath ip) {
  const Json* row = rowAt(ip);
  if (!row) return;
  // A copy, so the orderId read below belongs to the tapped row whatever markRead does to the
  // stored one.
  const Json tapped = *row;
  markRead(tapped);
  push(links::orderDetailOfMessage(QString::fromStdString(json::stringValue(tapped, "orderId"))));
}
