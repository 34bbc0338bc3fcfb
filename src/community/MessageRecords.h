#pragma once
// A message of the system and bill message lists (1020's and 1061's rows) as
// their rows show it. The order messages (1019) show as shipments
// (shipping/ShipmentRecord.h).
#include "platform/Json.h"

#include <QString>

namespace community {

struct MessageRow {
  QString title;
  QString body;  // describe (system), discription (bill)
  QString date;  // creatDate (system), createDate (bill)
  bool unread = false;

  // A system message: unread while isNew reads 0.
  static MessageRow systemMessage(const Json& record);
  // A bill message: unread unless isread is the text "1".
  static MessageRow billMessage(const Json& record);
};

// Whether a bill message is unread (its reward not yet shown).
bool isUnreadBillMessage(const Json& record);

}  // namespace community
