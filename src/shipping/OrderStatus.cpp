/*
 * Maps order states to the service's text codes and back, and to their captions; both directions
 * use the same four codes.
 */
#include "shipping/OrderStatus.h"

std::optional<OrderStatus> orderStatusFromCode(const std::string& code) {
  if (code == "0") return OrderStatus::AwaitingPickUp;
  if (code == "1") return OrderStatus::InTransit;
  if (code == "2") return OrderStatus::SignedFor;
  if (code == "3") return OrderStatus::Expired;
  return std::nullopt;
}

std::string orderStatusCode(OrderStatus status) {
  switch (status) {
    case OrderStatus::AwaitingPickUp: return "0";
    case OrderStatus::InTransit: return "1";
    case OrderStatus::SignedFor: return "2";
    case OrderStatus::Expired: return "3";
  }
  // Reached only by a value outside the four enumerators, which falls back to the code of
  // AwaitingPickUp.
  return "0";
}

QString orderStatusCaption(OrderStatus status) {
  switch (status) {
    case OrderStatus::AwaitingPickUp: return QStringLiteral("待取件");
    case OrderStatus::InTransit: return QStringLiteral("运送中");
    case OrderStatus::SignedFor: return QStringLiteral("已签收");
    case OrderStatus::Expired: return QStringLiteral("已失效");
  }
  return {};
}
