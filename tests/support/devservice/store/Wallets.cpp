/*
 * Keeps each member's balance, in fen, in one wallets row. The static methods work inside a
 * transaction the caller already holds. The member method opens its own read and delegates to
 * them.
 */
#include "support/devservice/store/Wallets.h"

namespace devservice {

std::int64_t Wallets::balance(const std::string& memberId) const {
  // Opens a read and reuses the static query.
  return db_.read([&](sql::Connection& c) { return balance(c, memberId); });
}

std::int64_t Wallets::balance(sql::Connection& c, const std::string& memberId) {
  return c.integer("SELECT balance FROM wallets WHERE memberId = ?", memberId);
}

void Wallets::setBalance(sql::Connection& c, const std::string& memberId, std::int64_t fen) {
  // Upsert: creates the row or overwrites the balance of an existing one.
  c.run("INSERT INTO wallets (memberId, balance) VALUES (?, ?) ON CONFLICT (memberId) DO UPDATE SET balance = excluded.balance",
        memberId, fen);
}

bool Wallets::debit(sql::Connection& c, const std::string& memberId, std::int64_t fen) {
  // Checks and subtracts in one statement; e.g. a balance of 1000 and a debit of 1200 matches no
  // row, so run returns 0 and the result is false.
  return c.run("UPDATE wallets SET balance = balance - ? WHERE memberId = ? AND balance >= ?", fen, memberId, fen) > 0;
}

}  // namespace devservice
