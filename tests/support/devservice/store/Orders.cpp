/*
 * Stores members' orders and their tracking steps in the orders and order_steps tables. kKeys
 * names the 27 columns the detail sends, and joined builds both the column list and the
 * placeholder list from it, so SELECT and INSERT stay in step. place numbers a new order and
 * inserts it, and load reads one back with its steps. The static helpers work on a caller's
 * connection, inside the caller's transaction.
 */
#include "support/devservice/store/Orders.h"

#include "support/devservice/store/Store.h"

#include <QDate>
#include <QString>

namespace devservice {

namespace {

// The order's keys in the order the detail sends them; columns of the same names.
constexpr const char* kKeys[] = {
    "orderId",        "providerId",         "providerName",       "providerTel",         "status",
    "createDate",     "isVL",               "expressNum",         "remarks",             "amount",
    "checkCode",      "payCode",            "isUse",              "postname",            "postmobileNo",
    "postprovince",   "postmunicipal",      "postcounty",         "postdetail",          "acceptancename",
    "acceptancemobileNo", "acceptanceprovince", "acceptancemunicipal", "acceptancecounty", "acceptancedetail",
    "goodType",       "goodWeight",
};

// Joins copies of item with the separator between them, or the key names when item is empty:
// joined(", ", "?") gives 27 placeholders.
std::string joined(const std::string& separator, const std::string& item) {
  std::string out;
  for (const char* key : kKeys) out += (out.empty() ? "" : separator) + (item.empty() ? std::string(key) : item);
  return out;
}

// VL, then today's date as yyyyMMdd, then seq padded to at least four digits: seq 37 ends in 0037,
// while 12345 keeps all five digits.
std::string number(std::int64_t seq) {
  return "VL" + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString() +
         QStringLiteral("%1").arg(seq, 4, 10, QLatin1Char('0')).toStdString();
}

}  // namespace

std::string Orders::place(const std::string& memberId, Json order) {
  return db_.write([&](sql::Connection& c) {
    // AUTOINCREMENT keeps the highest sequence number ever used in
    // sqlite_sequence, also once that order is deleted.
    const std::int64_t seq = c.integer("SELECT coalesce(max(seq), 0) + 1 FROM sqlite_sequence WHERE name = 'orders'");
    // The id comes from the sequence number this write will use, and insert binds that same seq
    // explicitly, so id and seq agree. A table with no sqlite_sequence row starts at 1.
    order["orderId"] = number(seq);
    insert(c, memberId, order, seq);
    return order["orderId"].get<std::string>();
  });
}

std::optional<Json> Orders::find(const std::string& memberId, const std::string& orderId) const {
  return db_.read([&](sql::Connection& c) { return load(c, orderId, memberId); });
}

std::optional<Json> Orders::load(sql::Connection& c, const std::string& orderId, const std::string& memberId) {
  // An empty memberId matches any owner; otherwise the order must belong to that member.
  std::optional<Json> order =
      c.row("SELECT " + joined(", ", "") + " FROM orders WHERE orderId = ? AND (? = '' OR memberId = ?)", orderId,
            memberId, memberId);
  // Steps come newest first, and id DESC orders steps of equal time by insertion.
  if (order)
    (*order)["list"] =
        c.rows("SELECT state, time FROM order_steps WHERE orderId = ? ORDER BY time DESC, id DESC", orderId);
  return order;
}

std::string Orders::owner(sql::Connection& c, const std::string& orderId) {
  const std::optional<Json> row = c.row("SELECT memberId FROM orders WHERE orderId = ?", orderId);
  // Empty when no such order exists.
  return row ? json::stringValue(*row, "memberId") : "";
}

void Orders::markPaid(sql::Connection& c, const std::string& orderId, const Paid& paid) {
  // Runs on the caller's connection, so the status change and its step join the caller's
  // transaction; amount is text and is joined into the step's wording.
  c.run("UPDATE orders SET status = '1', isUse = '2', amount = ?, checkCode = ?, payCode = ? WHERE orderId = ?",
        paid.amount, paid.checkCode, paid.payCode, orderId);
  c.run("INSERT INTO order_steps (orderId, state, time) VALUES (?, ?, ?)", orderId,
        "运费" + paid.amount + "元已支付", paid.time);
}

bool Orders::remove(const std::string& orderId) {
  return db_.write([&](sql::Connection& c) { return c.run("DELETE FROM orders WHERE orderId = ?", orderId) > 0; });
}

Orders::Page Orders::page(const std::string& memberId, const std::string& status, std::int64_t offset,
                         std::int64_t limit) const {
  return db_.read([&](sql::Connection& c) {
    Page p;
    // total counts every order in the status, whatever offset and limit are.
    p.total = c.integer("SELECT count(*) FROM orders WHERE memberId = ? AND status = ?", memberId, status);
    p.rows = c.rows(
        "SELECT orderId, providerId, providerName, postname, postmunicipal, acceptancename, acceptancemunicipal,"
        " expressNum, status FROM orders WHERE memberId = ? AND status = ? ORDER BY createDate DESC, seq DESC"
        " LIMIT ? OFFSET ?",
        memberId, status, limit, offset);
    return p;
  });
}

bool Orders::cancel(const std::string& memberId, const std::string& orderId, const std::string& when) {
  return db_.write([&](sql::Connection& c) {
    // Only this member's order still in status 0 can be cancelled; otherwise nothing changes, no
    // step is added, and the result is false.
    if (c.run("UPDATE orders SET status = '3' WHERE orderId = ? AND memberId = ? AND status = '0'", orderId,
              memberId) == 0)
      return false;
    c.run("INSERT INTO order_steps (orderId, state, time) VALUES (?, ?, ?)", orderId, "订单已取消", when);
    return true;
  });
}

bool Orders::setExpressNum(const std::string& orderId, const std::string& expressNum) {
  // Matches by orderId alone, with no member check.
  return db_.write(
      [&](sql::Connection& c) { return c.run("UPDATE orders SET expressNum = ? WHERE orderId = ?", expressNum, orderId) > 0; });
}

bool Orders::setRemarks(const std::string& memberId, const std::string& orderId, const std::string& remarks) {
  return db_.write([&](sql::Connection& c) {
    return c.run("UPDATE orders SET remarks = ? WHERE orderId = ? AND memberId = ?", remarks, orderId, memberId) > 0;
  });
}

void Orders::insert(sql::Connection& c, const std::string& memberId, const Json& order,
                    std::optional<std::int64_t> seq) {
  sql::Statement s = c.prepare("INSERT INTO orders (seq, memberId, " + joined(", ", "") + ") VALUES (?, ?, " +
                               joined(", ", "?") + ")");
  // A missing seq binds NULL, which lets AUTOINCREMENT assign one.
  if (seq) s.bind(1, *seq);
  else s.bind(1, nullptr);
  s.bind(2, memberId);
  // Slots 1 and 2 hold seq and memberId, so the 27 keys fill slots 3 to 29 in kKeys order.
  int index = 2;
  for (const char* key : kKeys) s.bind(++index, json::stringValue(order, key));
  while (s.step()) {
  }
  // Steps are written only when the order holds a list array, each under the order's own orderId.
  if (const Json* steps = json::find(order, "list"); steps && steps->is_array())
    for (const Json& step : *steps)
      c.run("INSERT INTO order_steps (orderId, state, time) VALUES (?, ?, ?)", json::stringValue(order, "orderId"),
            json::stringValue(step, "state"), json::stringValue(step, "time"));
}

}  // namespace devservice
