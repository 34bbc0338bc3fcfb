#pragma once
// The sample world a new store starts with: the member of the development
// sign-in, an address book of three own addresses (the first the default
// sender) and enough recipients for three pages, and three finished orders
// (in transit, signed for, expired) so every state of the detail can be seen.
#include "support/devservice/store/Database.h"

namespace devservice::sample {

// The development sign-in (README): this mobile number and password.
inline constexpr const char* kMemberId = "10086";
inline constexpr const char* kMobileNo = "13800138000";
inline constexpr const char* kPassword = "velko123";

// Writes the sample world inside a transaction already open (a migration).
void seed(sql::Connection& c);

}  // namespace devservice::sample
