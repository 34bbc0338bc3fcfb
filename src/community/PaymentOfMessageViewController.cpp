/*
 * Bill message list built on MessageListViewController with its own kKind and unread rule. Cells
 * are reused PaymentOfMessageTableViewCells filled through MessageRow::billMessage. A tap either
 * pushes the bill detail or, for a row still unread, opens a RewardInfoView over the list, tracked
 * through reward_.
 */
#include "community/PaymentOfMessageViewController.h"

#include "community/CommunityLinks.h"
#include "community/MessageRecords.h"
#include "community/PaymentOfMessageTableViewCell.h"
#include "community/RewardInfoView.h"

#include <QLabel>

const MessageListViewController::Kind PaymentOfMessageViewController::kKind{
    "账单消息", "1061", "3", "isread", "id", PaymentOfMessageTableViewCell::kHeight, false, true};

PaymentOfMessageViewController::PaymentOfMessageViewController() : MessageListViewController(kKind) {}

bool PaymentOfMessageViewController::isUnread(const Json& row) const { return community::isUnreadBillMessage(row); }

platform::TableViewCell* PaymentOfMessageViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                              platform::IndexPath ip) {
  const Json* row = rowAt(ip);
  if (!row) return nullptr;
  auto* cell =
      static_cast<PaymentOfMessageTableViewCell*>(table.dequeueReusableCell(PaymentOfMessageTableViewCell::kIdentifier));
  if (!cell) cell = new PaymentOfMessageTableViewCell();
  const community::MessageRow message = community::MessageRow::billMessage(*row);
  cell->labTip()->setVisible(message.unread);
  cell->labTitle()->setText(message.title);
  cell->labContent()->setText(message.body);
  cell->labTime()->setText(message.date);
  return cell;
}

void PaymentOfMessageViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath ip) {
  const Json* row = rowAt(ip);
  if (!row) return;
  // The unread flag is taken before markRead runs, so the choice below follows the row's state at
  // the moment of the tap.
  const Json tapped = *row;
  const bool unread = isUnread(tapped);
  markRead(tapped);
  if (!unread) {
    // The detail link gets the row's orderType as tradeType and its orderId.
    push(links::billDetailFromMessage(Json{{"tradeType", json::stringValue(tapped, "orderType")},
                                           {"orderId", json::stringValue(tapped, "orderId")}}));
    return;
  }
  showReward(tapped);
}

void PaymentOfMessageViewController::showReward(const Json& row) {
  // Parented to the list's view, sized to cover all of it, then raised above the rows. reward_ is
  // a QPointer, so it turns null once the pop-up deletes itself.
  auto* reward = new RewardInfoView(view());
  reward->setDicData(row);
  reward->loadDataWithDic(row);
  reward->setStrTag(QStringLiteral("1"));
  reward->setGeometry(0, 0, view()->width(), view()->height());
  reward->show();
  reward->raise();
  reward_ = reward;
}
