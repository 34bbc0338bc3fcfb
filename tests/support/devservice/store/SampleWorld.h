#pragma once
// The sample world a new store starts with: the member of the development
// sign-in, an address book of three own addresses (the first the default
// sender) and enough recipients for three pages, and three finished orders
// (in transit, signed for, expired) so every state of the detail can be seen;
// later a wallet balance and an order awaiting pick-up to pay.
#include "support/devservice/store/Database.h"

#include <cstdint>

namespace devservice::sample {

// The development sign-in (README): this mobile number and password.
inline constexpr const char* kMemberId = "10086";
inline constexpr const char* kMobileNo = "13800138000";
inline constexpr const char* kPassword = "velko123";

// The sample member's wallet balance, in fen, and an order of theirs awaiting
// pick-up that can be paid.
inline constexpr std::int64_t kBalance = 20000;
inline constexpr const char* kPayableOrderId = "VL202412050004";

// Writes the sample world inside a transaction already open (a migration).
void seed(sql::Connection& c);
// Writes what paying needs: the wallet balance and the order to pay.
void seedPayments(sql::Connection& c);

}  // namespace devservice::sample
