#pragma once
// Orders: each shipment a member placed, with its tracking steps. An order
// reads back as the service sends its detail: orderId, the company, status,
// the sender's and recipient's names and addresses, the goods, amount and
// codes, and "list", its steps newest first ({"state", "time"}).
//
// Paying an order (Payments.h) puts it in transit ("1") with its coupon card
// filled: the amount paid, a check code, a payment code, isUse "2" (paid).
//
// Order numbers are "VL", the day and a sequence number that is never handed
// out twice, also after a restart or after orders were deleted.
#include "support/devservice/store/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

  struct Page {
    std::vector<Json> rows;  // the list row of each order: names, cities, numbers, company
    std::int64_t total = 0;  // orders of that state on every page
  };
  // The member's orders in one state, newest first.
  Page page(const std::string& memberId, const std::string& status, std::int64_t offset, std::int64_t limit) const;
  // An order awaiting pick-up becomes expired, with a step saying so; false
  // when the member has no such order or it is no longer awaiting pick-up.
  bool cancel(const std::string& memberId, const std::string& orderId, const std::string& when);
  // False when there is no such order.
  bool setExpressNum(const std::string& orderId, const std::string& expressNum);
  bool setRemarks(const std::string& memberId, const std::string& orderId, const std::string& remarks);

  // Stores an order with its number and steps inside a transaction already
  // open, under sequence number seq (the next one when not given).
  static void insert(sql::Connection& c, const std::string& memberId, const Json& order,
                     std::optional<std::int64_t> seq = std::nullopt);

  // Inside a transaction already open: the order as find() gives it, of
  // whichever member when memberId is empty; the member whose order it is
  // ("" when there is none).
  static std::optional<Json> load(sql::Connection& c, const std::string& orderId, const std::string& memberId = "");
  static std::string owner(sql::Connection& c, const std::string& orderId);

  // What the coupon card of a paid order shows.
  struct Paid {
    std::string amount;     // "12.00"
    std::string checkCode;  // six digits
    std::string payCode;    // "Q", the day and the payment's number
    std::string time;       // "yyyy-MM-dd HH:mm:ss"
  };
  // Marks the order paid inside a transaction already open: in transit, its
  // card filled, a step that says what was paid.
  static void markPaid(sql::Connection& c, const std::string& orderId, const Paid& paid);

 private:
  sql::Database& db_;
};

}  // namespace devservice
