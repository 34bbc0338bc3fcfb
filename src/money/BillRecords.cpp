/*
 * Turns service records into display rows, reading each text with recordText. The bill list row
 * takes its sign from expensesType. Detail rows pair the screen's captions with reply keys by
 * position. A payment code row takes its colour from a hex string and picks a stamp picture from
 * its state.
 */
#include "money/BillRecords.h"

#include "money/RecordText.h"
#include "util/GlobalMethod.h"

BillRow BillRow::fromJson(const Json& record) {
  BillRow row;
  row.name = recordText(record, "expensesName");
  // Example: expensesType 1 with amount "12.50" gives "-12.50".
  row.moneyIn = json::intValue(record, "expensesType") == 0;
  row.amount = (row.moneyIn ? QStringLiteral("+") : QStringLiteral("-")) + recordText(record, "amount");
  row.date = recordText(record, "creatDate");
  row.state = recordText(record, "state");
  return row;
}

std::vector<BillDetailRow> billDetailRows(const QStringList& captions, const QStringList& keys, const Json& payload) {
  std::vector<BillDetailRow> rows;
  for (qsizetype i = 0; i < captions.size(); ++i) {
    // If keys is shorter than captions, value() yields an empty key, and the row is still made.
    const std::string key = keys.value(i).toStdString();
    BillDetailRow row{captions[i], recordText(payload, key)};
    // Only the partner's row reads partnerUrl for the avatar.
    if (key == "partnerName") {
      row.hasFace = true;
      row.faceUrl = recordText(payload, "partnerUrl");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

PaymentCodeRow PaymentCodeRow::fromJson(const Json& record) {
  PaymentCodeRow row;
  row.providerName = recordText(record, "providerName");
  row.providerColour = GlobalMethod::colorWithHexString(json::stringValue(record, "providerColor"));
  row.amount = recordText(record, "amount");
  row.couponNum = recordText(record, "couponNum");
  row.orderId = recordText(record, "orderId");
  row.date = recordText(record, "creatDate");
  row.checkCode = recordText(record, "checkCode");
  row.backAmount = recordText(record, "backAmount");
  static const char* const kStamps[] = {"clz", "ysy", "ytk"};
  const std::string state = json::stringValue(record, "state");
  // Only the exact texts "1", "2" and "3" pass, so state[0] - '1' is always 0 to 2. State "2"
  // takes kStamps[1], and any other state leaves stamp empty.
  if (state == "1" || state == "2" || state == "3") row.stamp = QString::fromLatin1(kStamps[state[0] - '1']);
  return row;
}
