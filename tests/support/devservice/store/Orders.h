#pragma once
// Orders: each shipment a member placed, with its tracking steps. An order
// reads back as the service sends its detail: orderId, the company, status,
// the sender's and recipient's names and addresses, the goods, amount and
// codes, and "list", its steps newest first ({"state", "time"}).
//
// Order numbers are "VL", the day and a sequence number that is never handed
// out twice, also after a restart or after orders were deleted.
#include "support/devservice/store/Database.h"

#include <cstdint>
#include <optional>
#include <string>

namespace devservice {

class Orders {
 public:
  explicit Orders(sql::Database& db) : db_(db) {}

  // Stores a new order of the member from order's keys (its "list" holds its
  // first step) under a new order number, and returns that number.
  std::string place(const std::string& memberId, Json order);
  // The member's order, nullopt when the member has none of that number.
  std::optional<Json> find(const std::string& memberId, const std::string& orderId) const;
  // False when there was no such order.
  bool remove(const std::string& orderId);

  // Stores an order with its number and steps inside a transaction already
  // open, under sequence number seq (the next one when not given).
  static void insert(sql::Connection& c, const std::string& memberId, const Json& order,
                     std::optional<std::int64_t> seq = std::nullopt);

 private:
  sql::Database& db_;
};

}  // namespace devservice
