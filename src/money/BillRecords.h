#pragma once
// The rows the bill screens show, read from the service's records: a money
// movement of the bill list (1041's rows), the caption/value rows of a bill's
// detail (1042) and a payment code of the payment code list (1040's rows).
// Each reads leniently: a missing or null value shows as nothing, a record
// that is not a dictionary as an empty one.
#include "platform/Json.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

// One money movement of the bill list.
struct BillRow {
  QString name;    // expensesName
  QString amount;  // "+" money in (expensesType 0 or missing), else "-", then amount
  bool moneyIn = true;
  QString date;   // creatDate
  QString state;  // state

  static BillRow fromJson(const Json& record);
};

// One caption/value row of a bill's detail; the partner's row carries the
// partner's avatar.
struct BillDetailRow {
  QString caption;
  QString value;
  bool hasFace = false;
  QString faceUrl;  // partnerUrl, on the partner's row only
};

// The rows of the detail reply for the captions and reply keys of the
// bill's trade type: one row per caption, in order.
std::vector<BillDetailRow> billDetailRows(const QStringList& captions, const QStringList& keys, const Json& payload);

// One payment code of the payment code list.
struct PaymentCodeRow {
  QString providerName;
  QColor providerColour;  // providerColor as "#rrggbb"; transparent when unreadable
  QString amount;         // amount, as sent
  QString couponNum;
  QString orderId;
  QString date;          // creatDate
  QString checkCode;     // checkCode
  QString backAmount;    // the subsidy
  QString stamp;         // the picture of state 1 to 3; "" for any other state

  static PaymentCodeRow fromJson(const Json& record);
};
