/*
 * Builds the row view of system and bill messages from their records, each kind reading its own
 * key names for body and date.
 */
#include "community/MessageRecords.h"

#include "community/ShareRecord.h"

namespace community {

MessageRow MessageRow::systemMessage(const Json& record) {
  return {text(record, "title"), text(record, "describe"), text(record, "creatDate"), json::isZero(record, "isNew")};
}

MessageRow MessageRow::billMessage(const Json& record) {
  return {text(record, "title"), text(record, "discription"), text(record, "createDate"), isUnreadBillMessage(record)};
}

// Anything but the string "1" counts as unread, including a missing flag or the number 1.
bool isUnreadBillMessage(const Json& record) {
  const Json* flag = json::find(record, "isread");
  return !(flag && flag->is_string() && flag->get<std::string>() == "1");
}

}  // namespace community
