/*
 * Answers waybill lookups. createTables makes the waybill, step and lookup tables and fills in the
 * sample parcels once, as a migration step. company and trace look first at the sample parcels and
 * otherwise at the newest order with that waybill number. remember and history keep each device
 * token's recent lookups, trimmed after every insert to kHistoryLength rows.
 */
#include "support/devservice/store/Waybills.h"

#include "support/devservice/store/Store.h"

namespace devservice {

namespace {

// A parcel known without an order, with its steps listed newest first.
struct SampleParcel {
  const char* expressNum;
  const char* providerId;
  const char* providerName;
  const char* providerLogo;
  const char* providerTel;
  std::vector<std::pair<const char*, const char*>> steps;  // newest first
};

const std::vector<SampleParcel>& sampleParcels() {
  // Built once, on the first call, and shared after that.
  static const std::vector<SampleParcel> parcels = {
      {"YT9100234567812", "33", "圆通速递", "{baseUrl}/static/express/yto.svg", "95554",
       {{"已签收，签收人：前台代收", "2026-12-09 14:22:05"},
        {"【杭州市西湖区】快件正在派送中，派送员：王师傅 13700001111", "2026-12-09 08:41:37"},
        {"快件已到达【杭州转运中心】", "2026-12-08 23:10:12"},
        {"【广州市白云区】已揽收", "2026-12-07 18:03:44"}}},
      {"75312345678901", "38", "中通快递", "{baseUrl}/static/express/zto.svg", "95311",
       {{"快件已从【北京顺义中心】发出，下一站【北京朝阳三里屯】", "2026-12-10 05:16:20"},
        {"快件已到达【北京顺义中心】", "2026-12-10 02:48:51"},
        {"【成都市武侯区】已揽收", "2026-12-08 16:27:09"}}},
  };
  return parcels;
}

}  // namespace

void Waybills::createTables(sql::Connection& c) {
  // Deleting a waybill deletes its steps through the cascade. Lookups are indexed by (token, id)
  // for the newest-first history.
  c.script(R"sql(
    CREATE TABLE waybills (
      expressNum TEXT PRIMARY KEY,
      providerId TEXT NOT NULL,
      providerName TEXT NOT NULL,
      providerLogo TEXT NOT NULL DEFAULT '',
      providerTel TEXT NOT NULL DEFAULT ''
    );
    CREATE TABLE waybill_steps (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      expressNum TEXT NOT NULL REFERENCES waybills(expressNum) ON DELETE CASCADE,
      status TEXT NOT NULL,
      time TEXT NOT NULL
    );
    CREATE INDEX waybill_steps_by_number ON waybill_steps (expressNum);
    CREATE TABLE lookups (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      token TEXT NOT NULL,
      companyName TEXT NOT NULL DEFAULT '',
      expressNum TEXT NOT NULL,
      companyType TEXT NOT NULL DEFAULT '',
      providerLogo TEXT NOT NULL DEFAULT '',
      providerTel TEXT NOT NULL DEFAULT '',
      createDate TEXT NOT NULL
    );
    CREATE INDEX lookups_by_token ON lookups (token, id);
  )sql");
  for (const SampleParcel& p : sampleParcels()) {
    c.run("INSERT INTO waybills (expressNum, providerId, providerName, providerLogo, providerTel) VALUES (?, ?, ?, ?, ?)",
          std::string(p.expressNum), std::string(p.providerId), std::string(p.providerName),
          std::string(p.providerLogo), std::string(p.providerTel));
    // Oldest first, so that ids grow with time.
    for (auto it = p.steps.rbegin(); it != p.steps.rend(); ++it)
      c.run("INSERT INTO waybill_steps (expressNum, status, time) VALUES (?, ?, ?)", std::string(p.expressNum),
            std::string(it->first), std::string(it->second));
  }
}

// Returns nothing for an empty number without querying.
std::optional<Json> Waybills::company(const std::string& expressNum) const {
  if (expressNum.empty()) return std::nullopt;
  return db_.read([&](sql::Connection& c) -> std::optional<Json> {
    if (auto row = c.row("SELECT providerName, providerId, providerLogo, providerTel FROM waybills WHERE expressNum = ?",
                         expressNum))
      return row;
    // The newest order by seq wins when several carry the number; orders have no logo, so it reads
    // as empty.
    return c.row(
        "SELECT providerName, providerId, '' AS providerLogo, providerTel FROM orders WHERE expressNum = ? "
        "ORDER BY seq DESC LIMIT 1",
        expressNum);
  });
}

std::optional<Json> Waybills::trace(const std::string& expressNum) const {
  if (expressNum.empty()) return std::nullopt;
  return db_.read([&](sql::Connection& c) -> std::optional<Json> {
    std::vector<Json> steps;
    // A sample parcel takes precedence over any order with the same number.
    if (c.integer("SELECT count(*) FROM waybills WHERE expressNum = ?", expressNum) > 0) {
      // Steps with the same time fall back to id order, which is insertion order, newest first.
      steps = c.rows("SELECT status, time FROM waybill_steps WHERE expressNum = ? ORDER BY time DESC, id DESC",
                     expressNum);
    } else {
      const std::optional<Json> order =
          c.row("SELECT orderId FROM orders WHERE expressNum = ? ORDER BY seq DESC LIMIT 1", expressNum);
      // Unknown number: neither a sample parcel nor an order.
      if (!order) return std::nullopt;
      // Order steps store their text as state; the alias gives the same status key as waybill
      // steps.
      steps = c.rows("SELECT state AS status, time FROM order_steps WHERE orderId = ? ORDER BY time DESC, id DESC",
                     json::stringValue(*order, "orderId"));
    }
    return Json{{"number", expressNum}, {"list", Json(steps)}};
  });
}

void Waybills::remember(const std::string& token, const Json& row) {
  // Reads each field from the row as a string.
  auto v = [&row](const char* key) { return json::stringValue(row, key); };
  db_.write([&](sql::Connection& c) {
    c.run("INSERT INTO lookups (token, companyName, expressNum, companyType, providerLogo, providerTel, createDate) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)",
          token, v("companyName"), v("expressNum"), v("companyType"), v("providerLogo"), v("providerTel"), nowText());
    // Only the newest lookups of the device are kept.
    c.run("DELETE FROM lookups WHERE token = ? AND id NOT IN "
          "(SELECT id FROM lookups WHERE token = ? ORDER BY id DESC LIMIT ?)",
          token, token, static_cast<std::int64_t>(kHistoryLength));
  });
}

std::vector<Json> Waybills::history(const std::string& token) const {
  // The same limit as the trim, newest first by id.
  return db_.read([&](sql::Connection& c) {
    return c.rows(
        "SELECT companyName, expressNum, createDate, companyType, providerLogo, providerTel FROM lookups "
        "WHERE token = ? ORDER BY id DESC LIMIT ?",
        token, static_cast<std::int64_t>(kHistoryLength));
  });
}

}  // namespace devservice
