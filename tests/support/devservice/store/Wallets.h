#pragma once
// Wallets: each member's balance, in fen. A member without a wallet row has
// a balance of zero; the balance never goes below zero.
#include "support/devservice/store/Database.h"

#include <cstdint>
#include <string>

namespace devservice {

class Wallets {
 public:
  explicit Wallets(sql::Database& db) : db_(db) {}

  std::int64_t balance(const std::string& memberId) const;

  // Inside a transaction already open:
  static std::int64_t balance(sql::Connection& c, const std::string& memberId);
  static void setBalance(sql::Connection& c, const std::string& memberId, std::int64_t fen);
  // Takes fen off the balance; false, and nothing taken, when the balance is smaller.
  static bool debit(sql::Connection& c, const std::string& memberId, std::int64_t fen);

 private:
  sql::Database& db_;
};

}  // namespace devservice
