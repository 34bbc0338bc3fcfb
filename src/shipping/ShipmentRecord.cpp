/*
 * Builds a ShipmentRow from one JSON record. Each field is read by key as text, so an absent key
 * contributes empty text.
 */
#include "shipping/ShipmentRecord.h"

#include "util/GlobalMethod.h"

ShipmentRow ShipmentRow::fromJson(const Json& record) {
  const auto text = [&record](const char* key) { return QString::fromStdString(json::stringValue(record, key)); };
  ShipmentRow row;
  row.sender = text("postmunicipal") + QLatin1Char(' ') + text("postname");
  row.receiver = text("acceptancemunicipal") + QLatin1Char(' ') + text("acceptancename");
  const Json* number = json::find(record, "expressNum");
  // "暂无" is chosen only when expressNum is present as an empty string. A missing, null or
  // non-string expressNum keeps the order number.
  const bool none = number && number->is_string() && number->get<std::string>().empty();
  row.number = none ? QStringLiteral("暂无") : QStringLiteral("订单号: ") + text("orderId");
  row.providerName = text("providerName");
  row.providerColour = GlobalMethod::colorWithHexString(json::stringValue(record, "providerColor"));
  // Unread is decided by json::isZero on IsRead.
  row.unread = json::isZero(record, "IsRead");
  return row;
}
