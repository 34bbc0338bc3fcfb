/*
 * Keeps members' address-book rows in the addresses table, each read inside db_.read and each
 * change inside db_.write. Every read and change first matches memberId and roleType, so another
 * member's address id finds nothing. Reads share one column list. add() and update() both clear
 * the member's other own defaults before writing a default own address, and add() goes through the
 * static insert() so that callers with a transaction already open can add rows the same way.
 */
#include "support/devservice/store/Addresses.h"

#include "support/devservice/store/Store.h"

namespace devservice {

namespace {

// isDefault is selected twice, once under the alias IsDefault, so each row carries both keys the
// service sends.
constexpr const char* kRow =
    "SELECT id, name, mobileNo, province, municipal, county, detail, isDefault AS IsDefault, isDefault, createDate"
    " FROM addresses ";

std::string rowsOf(const char* where) { return std::string(kRow) + where; }

}  // namespace

Addresses::Page Addresses::page(const std::string& memberId, Role role, const std::string& search,
                                std::int64_t offset, std::int64_t limit) const {
  // instr() matches the text as it is: "%" or "_" in a search are no wildcards.
  constexpr const char* kFound =
      "WHERE memberId = ?1 AND roleType = ?2 AND (?3 = '' OR instr(name, ?3) > 0 OR instr(mobileNo, ?3) > 0) ";
  // The count and the page share kFound, whose numbered parameters let ?3 bind search once for all
  // three uses, and total counts matches beyond this page; for example offset 10 and limit 10
  // return the eleventh to twentieth highest ids.
  return db_.read([&](sql::Connection& c) {
    Page p;
    p.total = c.integer(std::string("SELECT count(*) FROM addresses ") + kFound, memberId, static_cast<int>(role), search);
    p.rows = c.rows(rowsOf(kFound) + "ORDER BY id DESC LIMIT ?4 OFFSET ?5", memberId, static_cast<int>(role), search,
                    limit, offset);
    return p;
  });
}

std::vector<Json> Addresses::list(const std::string& memberId, Role role) const {
  return db_.read([&](sql::Connection& c) {
    return c.rows(rowsOf("WHERE memberId = ? AND roleType = ? ORDER BY id DESC"), memberId, static_cast<int>(role));
  });
}

std::optional<Json> Addresses::defaultSender(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) {
    // c.row gives the matching own address, or nullopt when no own address is marked default.
    return c.row(rowsOf("WHERE memberId = ? AND roleType = ? AND isDefault = 1"), memberId, static_cast<int>(Own));
  });
}

void Addresses::add(const std::string& memberId, Role role, const Json& address, bool isDefault) {
  db_.write([&](sql::Connection& c) { insert(c, memberId, role, address, isDefault, nowText()); });
}

bool Addresses::update(const std::string& memberId, Role role, const std::string& addressId, const Json& address,
                       bool isDefault) {
  return db_.write([&](sql::Connection& c) {
    const int roleType = static_cast<int>(role);
    // The ownership check comes first, so an id of another member or role returns false before any
    // default is cleared.
    if (c.integer("SELECT count(*) FROM addresses WHERE id = ? AND memberId = ? AND roleType = ?", addressId, memberId,
                  roleType) == 0)
      return false;
    // Only own addresses can be the default: a recipient's isDefault is stored as 0, and an own
    // address updated with isDefault false loses the default.
    const bool makeDefault = isDefault && role == Own;
    // Clearing runs before the row update, so the updated row ends as the only default.
    if (makeDefault) c.run("UPDATE addresses SET isDefault = 0 WHERE memberId = ? AND roleType = ?", memberId, roleType);
    auto text = [&](const char* key) { return json::stringValue(address, key); };
    c.run("UPDATE addresses SET name = ?, mobileNo = ?, province = ?, municipal = ?, county = ?, detail = ?,"
          " isDefault = ? WHERE id = ?",
          text("name"), text("mobileNo"), text("province"), text("municipal"), text("county"), text("detail"),
          makeDefault ? 1 : 0, addressId);
    return true;
  });
}

bool Addresses::remove(const std::string& memberId, Role role, const std::string& addressId) {
  return db_.write([&](sql::Connection& c) {
    return c.run("DELETE FROM addresses WHERE id = ? AND memberId = ? AND roleType = ?", addressId, memberId,
                 static_cast<int>(role)) > 0;
  });
}

void Addresses::insert(sql::Connection& c, const std::string& memberId, Role role, const Json& address, bool isDefault,
                       const std::string& createDate) {
  // Same rule as update(): the old default is cleared first and the new row then takes it, keeping
  // at most one default own address.
  const bool makeDefault = isDefault && role == Own;
  if (makeDefault) c.run("UPDATE addresses SET isDefault = 0 WHERE memberId = ? AND roleType = ?", memberId, static_cast<int>(role));
  auto text = [&](const char* key) { return json::stringValue(address, key); };
  c.run("INSERT INTO addresses (memberId, roleType, name, mobileNo, province, municipal, county, detail, isDefault,"
        " createDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        memberId, static_cast<int>(role), text("name"), text("mobileNo"), text("province"), text("municipal"),
        text("county"), text("detail"), makeDefault ? 1 : 0, createDate);
}

}  // namespace devservice
