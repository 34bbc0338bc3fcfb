#pragma once
// Check codes: the code last sent to a mobile number for a purpose (1013's
// `type`: "3" a wallet payment, "4" a withdrawal, others for registration and
// recovery). No SMS leaves this machine: the development service sends its
// development code, and that code is then the one that counts. A newer code
// replaces the older one; a code counts until it has been used once.
#include "support/devservice/store/Database.h"

#include <string>

namespace devservice {

class CheckCodes {
 public:
  static constexpr const char* kPayment = "3";
  static constexpr const char* kWithdrawal = "4";

  explicit CheckCodes(sql::Database& db) : db_(db) {}

  // Records code as the pending code of mobileNo for type.
  void issue(const std::string& mobileNo, const std::string& type, const std::string& code);

  // Inside a transaction already open: whether code is the pending, unused
  // code of mobileNo for type, and marking it used.
  static bool matches(sql::Connection& c, const std::string& mobileNo, const std::string& type, const std::string& code);
  static void use(sql::Connection& c, const std::string& mobileNo, const std::string& type);

 private:
  sql::Database& db_;
};

}  // namespace devservice
