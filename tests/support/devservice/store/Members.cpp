/*
 * Reads members through the shared database and adds them on a caller's connection. signIn fetches
 * the stored salt, digest and iteration count by mobile number, checks the password after that
 * read returns, then fetches the record with the same query record uses; insert hashes the
 * password and binds every column in a fixed order.
 */
#include "support/devservice/store/Members.h"

#include "support/devservice/store/PasswordHash.h"
#include "support/devservice/store/Store.h"

namespace devservice {

namespace {

// Ends in a space so that callers can append a WHERE clause straight after it.
constexpr const char* kRecord =
    "SELECT memberId, hx_userId, hx_userPwd, isVL, memberName, imgUrl, mobileNo, sex, shareNo FROM members ";

std::string text(const Json& record, const char* key) { return json::stringValue(record, key); }

}  // namespace

std::optional<Json> Members::signIn(const std::string& mobileNo, std::string_view password) const {
  struct Stored {
    std::string memberId;
    PasswordHash hash;
  };
  const std::optional<Stored> stored = db_.read([&](sql::Connection& c) -> std::optional<Stored> {
    sql::Statement s = c.prepare(
        "SELECT memberId, passwordSalt, passwordDigest, passwordIterations FROM members WHERE mobileNo = ?", mobileNo);
    if (!s.step()) return std::nullopt;
    // Columns 1 and 2 are the salt and digest blobs; the stored iteration count is narrowed to
    // int.
    return Stored{s.text(0), {s.blob(1), s.blob(2), static_cast<int>(s.integer(3))}};
  });
  // The digest is slow on purpose: made outside the lock, so other requests go on.
  if (!stored || !passwordMatches(password, stored->hash)) return std::nullopt;
  return record(stored->memberId);
}

std::optional<Json> Members::record(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) { return c.row(std::string(kRecord) + "WHERE memberId = ?", memberId); });
}

bool Members::exists(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) { return c.integer("SELECT count(*) FROM members WHERE memberId = ?", memberId) > 0; });
}

std::string Members::insert(sql::Connection& c, const Json& record, std::string_view password) {
  const PasswordHash hash = hashPassword(password);
  const std::string chosenId = text(record, "memberId");
  sql::Statement s = c.prepare(
      "INSERT INTO members (memberId, mobileNo, passwordSalt, passwordDigest, passwordIterations, hx_userId,"
      " hx_userPwd, isVL, memberName, imgUrl, sex, shareNo, createDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // An empty memberId binds NULL, so the autoincrement key assigns the next id.
  if (chosenId.empty()) s.bind(1, nullptr);
  else s.bind(1, chosenId);
  s.bind(2, text(record, "mobileNo")).bind(3, hash.salt).bind(4, hash.digest).bind(5, hash.iterations);
  // Slots 1 to 5 are taken, so pre-increment gives the seven keys slots 6 to 12 and createDate
  // slot 13.
  int index = 5;
  for (const char* key : {"hx_userId", "hx_userPwd", "isVL", "memberName", "imgUrl", "sex", "shareNo"})
    s.bind(++index, text(record, key));
  s.bind(++index, nowText());
  while (s.step()) {
  }
  // For an INTEGER PRIMARY KEY the last rowid is the memberId, whether it was chosen or assigned.
  return std::to_string(c.lastInsertId());
}

}  // namespace devservice
