#pragma once
// Members: who can sign in, with the record the service hands back on
// sign-in. Passwords are kept only as salted digests (PasswordHash.h).
#include "support/devservice/store/Database.h"

#include <optional>
#include <string>
#include <string_view>

namespace devservice {

class Members {
 public:
  explicit Members(sql::Database& db) : db_(db) {}

  // The member record (memberId, hx_userId, hx_userPwd, isVL, memberName,
  // imgUrl, mobileNo, sex, shareNo) of the member with this mobile number,
  // when password is that member's; nullopt otherwise.
  std::optional<Json> signIn(const std::string& mobileNo, std::string_view password) const;
  // The record of a member, nullopt when there is none.
  std::optional<Json> record(const std::string& memberId) const;
  bool exists(const std::string& memberId) const;

  // Adds a member inside a transaction already open: record holds the keys
  // above (memberId only to choose one), password is kept as a digest.
  // Returns the memberId.
  static std::string insert(sql::Connection& c, const Json& record, std::string_view password);

 private:
  sql::Database& db_;
};

}  // namespace devservice
