#pragma once
// The state of an order as the service sends it in `status`: a text code,
// compared as text. Codes the application does not know stay possible.
#include <QString>

#include <optional>
#include <string>

enum class OrderStatus {
  AwaitingPickUp,  // "0"
  InTransit,       // "1"
  SignedFor,       // "2"
  Expired,         // "3"
};

// The state for a code; nullopt for any other text (also "" and " 0").
std::optional<OrderStatus> orderStatusFromCode(const std::string& code);
// "0" ... "3".
std::string orderStatusCode(OrderStatus status);
// "待取件", "运送中", "已签收", "已失效".
QString orderStatusCaption(OrderStatus status);
