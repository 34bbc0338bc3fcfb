#pragma once
// Address books: each member's own (sender, roleType 1) and recipient
// (roleType 2) addresses, newest first, at most one own address the default
// sender. Rows read back as the service sends them: id, name, mobileNo,
// province, municipal, county, detail, IsDefault and isDefault ("1" or "0"),
// createDate.
#include "support/devservice/store/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devservice {

class Addresses {
 public:
  enum Role { Own = 1, Recipient = 2 };

  struct Page {
    std::vector<Json> rows;
    std::int64_t total = 0;  // rows found on every page
  };

  explicit Addresses(sql::Database& db) : db_(db) {}

  // Rows [offset, offset + limit) of the member's addresses of a role whose
  // name or mobile number holds search (every one when search is empty).
  Page page(const std::string& memberId, Role role, const std::string& search, std::int64_t offset,
            std::int64_t limit) const;
  std::vector<Json> list(const std::string& memberId, Role role) const;
  // The member's default sender, nullopt when no own address is the default.
  std::optional<Json> defaultSender(const std::string& memberId) const;

  // address holds name, mobileNo, province, municipal, county and detail.
  // A new default own address takes the default from the one before.
  void add(const std::string& memberId, Role role, const Json& address, bool isDefault);
  // Replaces the stored address's fields (as add() takes them); a default
  // own address takes the default from the one before. False when the member
  // has no such address of that role.
  bool update(const std::string& memberId, Role role, const std::string& addressId, const Json& address,
              bool isDefault);
  // False when the member has no such address of that role.
  bool remove(const std::string& memberId, Role role, const std::string& addressId);

  // add() inside a transaction already open, with its creation time.
  static void insert(sql::Connection& c, const std::string& memberId, Role role, const Json& address, bool isDefault,
                     const std::string& createDate);

 private:
  sql::Database& db_;
};

}  // namespace devservice
