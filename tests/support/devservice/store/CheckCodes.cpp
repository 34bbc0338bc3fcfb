/*
 * Keeps one pending check code per mobile number and type. issue sets it in its own write
 * transaction. matches and use work inside the caller's transaction, so testing a code, the
 * payment and marking the code used commit together.
 */
#include "support/devservice/store/CheckCodes.h"

#include "support/devservice/store/Store.h"

namespace devservice {

void CheckCodes::issue(const std::string& mobileNo, const std::string& type, const std::string& code) {
  db_.write([&](sql::Connection& c) {
    c.run("INSERT INTO check_codes (mobileNo, type, code, issuedAt, usedAt) VALUES (?, ?, ?, ?, NULL)"
          " ON CONFLICT (mobileNo, type) DO UPDATE SET code = excluded.code, issuedAt = excluded.issuedAt, usedAt = NULL",
          mobileNo, type, code, nowText());
  });
}

bool CheckCodes::matches(sql::Connection& c, const std::string& mobileNo, const std::string& type,
                         const std::string& code) {
  // An empty code is refused before any query runs.
  return !code.empty() && c.integer("SELECT count(*) FROM check_codes WHERE mobileNo = ? AND type = ? AND code = ?"
                                    " AND usedAt IS NULL",
                                    mobileNo, type, code) > 0;
}

void CheckCodes::use(sql::Connection& c, const std::string& mobileNo, const std::string& type) {
  // Marks the pair used without checking the code, so call it only after matches succeeded in the
  // same transaction.
  c.run("UPDATE check_codes SET usedAt = ? WHERE mobileNo = ? AND type = ?", nowText(), mobileNo, type);
}

}  // namespace devservice
