#pragma once
// A shipment as the shipment lists show it (the rows of 1031, and the order
// messages of 1019): who sends from where, who receives where, its order
// number and its company.
#include "platform/Json.h"

#include <QColor>
#include <QString>

struct ShipmentRow {
  QString sender;    // postmunicipal and postname
  QString receiver;  // acceptancemunicipal and acceptancename
  // "订单号: " and orderId; "暂无" when expressNum is sent as empty text.
  QString number;
  QString providerName;
  QColor providerColour;  // providerColor as "#rrggbb"; transparent when unreadable
  // An order message not yet read (IsRead reads 0).
  bool unread = false;

  static ShipmentRow fromJson(const Json& record);
};
