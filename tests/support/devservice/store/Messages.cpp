/*
 * Keeps members' messages of three kinds in one table, along with the push tokens of their
 * devices. kindName gives the text stored in the kind column, and rowQuery picks a per-kind SELECT
 * that renames columns to the keys each list sends. page and add both use it, so a freshly added
 * message reads back like a listed one. createTables seeds the sample member's messages from the
 * sample arrays, and pointBillMessagesAtBills, run once bills exist, rewrites every bill message
 * through aboutBill to tell of a reward bill. Reads go through db_.read and changes through
 * db_.write.
 */
#include "support/devservice/store/Messages.h"

#include "support/devservice/store/Amount.h"
#include "support/devservice/store/Bills.h"
#include "support/devservice/store/SampleWorld.h"
#include "support/devservice/store/Store.h"

#include <QDateTime>
#include <QString>

namespace devservice {

namespace {

const char* kindName(Messages::Kind kind) {
  switch (kind) {
    case Messages::Kind::Order: return "order";
    case Messages::Kind::System: return "system";
    case Messages::Kind::Bill: return "bill";
  }
  // Reached only for a value outside the three enumerators; the kind column's CHECK admits none
  // but the three names.
  return "";
}

// Each list's own keys over the one table.
constexpr const char* kOrderRow =
    "SELECT CAST(m.id AS TEXT) AS id, m.orderId, CAST(m.isRead AS TEXT) AS IsRead, m.title, m.createDate,"
    " o.providerId, o.providerName, o.postname, o.postmunicipal, o.acceptancename, o.acceptancemunicipal,"
    " o.expressNum, o.status FROM messages m LEFT JOIN orders o ON o.orderId = m.orderId";
constexpr const char* kSystemRow =
    "SELECT m.title, m.body AS describe, m.createDate AS creatDate, CAST(m.isRead AS TEXT) AS isNew, m.webUrl,"
    " CAST(m.id AS TEXT) AS msgId FROM messages m";
// Bill rows carry fixed share fields, and the {baseUrl} placeholder comes back as literal text
// from the query.
constexpr const char* kBillRow =
    "SELECT m.title, m.body AS discription, m.createDate, CAST(m.isRead AS TEXT) AS isread, m.orderType,"
    " m.orderId, CAST(m.id AS TEXT) AS id, m.expensesName, m.amount,"
    " '{baseUrl}/Frontweb/shareHelp.html' AS shareWebUrl, 'Velko寄快递，邀请好友一起赚' AS shareTitle,"
    " '我在Velko寄快递拿到了奖励，你也来试试' AS shareDescribe, '{baseUrl}/static/banner-2.jpg' AS shareImage"
    " FROM messages m";

// The order row LEFT JOINs orders, so a message whose orderId matches no order still lists, with
// NULL order columns. Every query ends before WHERE, and callers qualify columns with m.
const char* rowQuery(Messages::Kind kind) {
  switch (kind) {
    case Messages::Kind::Order: return kOrderRow;
    case Messages::Kind::System: return kSystemRow;
    case Messages::Kind::Bill: return kBillRow;
  }
  return kSystemRow;
}

struct Sample {
  std::string title;
  std::string body;
  std::string webUrl;
  std::string expensesName;
  std::string amount;
};

// System samples rotate by i % 4 in createTables and by the member's message count % 4 in add.
const Sample kSystem[] = {
    {"新人寄件立减5元", "新注册会员首单寄件立减5元，快来体验吧。", "{baseUrl}/Frontweb/activity/newcomer.html", "", ""},
    {"邀请好友赚返现", "每邀请一位好友注册并寄件，您都能拿到返现奖励。", "{baseUrl}/Frontweb/activity/invite.html", "", ""},
    {"会员专享折扣", "开通Velko会员，寄件享专属折扣。", "{baseUrl}/Frontweb/activity/member.html", "", ""},
    {"寄件须知更新", "寄件须知已更新，请在寄件前阅读。", "{baseUrl}/Frontweb/userOrderHelp.html", "", ""},
};
// Until the bills are written (pointBillMessagesAtBills tells of them).
const Sample kBill[] = {
    {"邀请奖励到账", "好友注册成功，邀请奖励已存入钱包。", "", "邀请奖励", "5.00"},
    {"寄件返现到账", "好友寄件成功，返现已存入钱包。", "", "寄件返现", "2.50"},
    {"会员奖励到账", "好友开通会员，奖励已存入钱包。", "", "会员奖励", "10.00"},
};

// What a bill message says about the reward bill it is about, by the bill's kind.
struct BillNews {
  const char* tradeType;
  const char* title;
  const char* body;
};
// Only tradeTypes 4 and 5 have their own wording, matching the reward bills
// pointBillMessagesAtBills selects.
const BillNews kBillNews[] = {
    {"4", "订单返现到账", "您寄出的快件已签收，订单返现已存入钱包。"},
    {"5", "分享返现到账", "好友寄件成功，分享返现已存入钱包。"},
};

const BillNews& newsOf(const std::string& tradeType) {
  for (const BillNews& n : kBillNews)
    if (tradeType == n.tradeType) return n;
  // Any other tradeType, an empty one included, falls back to the share wording.
  return kBillNews[1];
}

// What a bill message says about the bill ({orderId, tradeType, expensesName, amount}).
Sample aboutBill(const Json& bill) {
  // Title and body come from the bill's kind, while expensesName and amount come from the bill
  // itself; webUrl stays empty.
  const BillNews& news = newsOf(json::stringValue(bill, "tradeType"));
  return Sample{news.title, news.body, "", json::stringValue(bill, "expensesName"), json::stringValue(bill, "amount")};
}
constexpr const char* kOrderTitles[] = {"您的快件已揽收", "您的快件正在运送中", "您的快件已签收"};

// Each step n is five hours past a fixed start, so sampleTime(3) is fifteen hours after
// sampleTime(0), formatted as the text createDate holds.
std::string sampleTime(int n) {
  const QDateTime start(QDate(2024, 11, 1), QTime(10, 0, 0));
  return start.addSecs(static_cast<qint64>(n) * 5 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

void insert(sql::Connection& c, const std::string& memberId, Messages::Kind kind, int isRead, const std::string& when,
            const Sample& s, const std::string& orderId, const std::string& orderType) {
  c.run("INSERT INTO messages (memberId, kind, isRead, createDate, title, body, webUrl, orderId, orderType,"
        " expensesName, amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        memberId, kindName(kind), isRead, when, s.title, s.body, s.webUrl, orderId, orderType, s.expensesName,
        s.amount);
}

}  // namespace

std::optional<Messages::Kind> Messages::kindOfMsgType(const std::string& msgType) {
  if (msgType == "1") return Kind::Order;
  if (msgType == "2") return Kind::System;
  if (msgType == "3") return Kind::Bill;
  return std::nullopt;
}

std::optional<Messages::Kind> Messages::kindNamed(const std::string& name) {
  for (Kind k : {Kind::Order, Kind::System, Kind::Bill})
    if (name == kindName(k)) return k;
  return std::nullopt;
}

void Messages::createTables(sql::Connection& c) {
  c.script(R"sql(
    CREATE TABLE messages (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      memberId INTEGER NOT NULL REFERENCES members(memberId) ON DELETE CASCADE,
      kind TEXT NOT NULL CHECK (kind IN ('order', 'system', 'bill')),
      isRead INTEGER NOT NULL DEFAULT 0 CHECK (isRead IN (0, 1)),
      createDate TEXT NOT NULL,
      title TEXT NOT NULL DEFAULT '',
      body TEXT NOT NULL DEFAULT '',
      webUrl TEXT NOT NULL DEFAULT '',
      orderId TEXT NOT NULL DEFAULT '',
      orderType TEXT NOT NULL DEFAULT '',
      expensesName TEXT NOT NULL DEFAULT '',
      amount TEXT NOT NULL DEFAULT ''
    );
    CREATE INDEX messages_by_member ON messages (memberId, kind, id);
    CREATE TABLE push_devices (
      token TEXT PRIMARY KEY,
      memberId INTEGER NOT NULL REFERENCES members(memberId) ON DELETE CASCADE,
      updatedAt TEXT NOT NULL
    );
  )sql");
  // Oldest first, so that ids grow with time; the newest few stay unread.
  const std::string member = sample::kMemberId;
  // Each kind gets 24 messages, interleaved as order, system, bill at steps 3i, 3i+1 and 3i+2, so
  // ids and createDate rise together.
  constexpr int kPerKind = 24;
  const std::vector<Json> orders =
      c.rows("SELECT orderId FROM orders WHERE memberId = ? ORDER BY seq LIMIT ?", member, kPerKind);
  for (int i = 0; i < kPerKind; ++i) {
    // Any i below 21 is read, so the last three order and system messages stay unread; bill
    // messages use their own cutoff and keep only the last two unread.
    const int isRead = i < kPerKind - 3 ? 1 : 0;
    // Without sample orders no parcel message is written; otherwise the orders are reused in turn
    // by i % orders.size().
    if (!orders.empty()) {
      const Sample parcel{kOrderTitles[i % 3], "", "", "", ""};
      insert(c, member, Kind::Order, isRead, sampleTime(3 * i), parcel,
             json::stringValue(orders[static_cast<std::size_t>(i) % orders.size()], "orderId"), "");
    }
    insert(c, member, Kind::System, isRead, sampleTime(3 * i + 1), kSystem[i % 4], "", "");
    // Placeholder orderIds are B followed by a number rising with i, and orderType cycles 1, 2, 3:
    // i = 4 gives type 2 with the second kBill sample. pointBillMessagesAtBills overwrites these
    // fields later.
    insert(c, member, Kind::Bill, i < kPerKind - 2 ? 1 : 0, sampleTime(3 * i + 2), kBill[i % 3],
           "B" + std::to_string(202411000 + i), std::to_string(1 + i % 3));
  }
}

void Messages::pointBillMessagesAtBills(sql::Connection& c) {
  // Visits only members who have bill messages; memberId is cast to text so it binds back as a
  // string.
  for (const Json& m : c.rows("SELECT DISTINCT CAST(memberId AS TEXT) AS memberId FROM messages WHERE kind = 'bill'")) {
    const std::string member = json::stringValue(m, "memberId");
    std::vector<Json> rewards;
    for (const Json& bill : c.rows("SELECT orderId, tradeType, expensesName, amount FROM bills"
                                   " WHERE memberId = ? AND tradeType IN ('4', '5') ORDER BY seq",
                                   member)) {
      Json row = bill;
      // Bills hold amounts as integers, and amountText turns them into the text form that messages
      // keep.
      row["amount"] = amountText(json::intValue(bill, "amount"));
      rewards.push_back(row);
    }
    const std::vector<Json> messages = c.rows(
        "SELECT CAST(id AS TEXT) AS id, amount FROM messages WHERE memberId = ? AND kind = 'bill' ORDER BY id", member);
    // Messages take the rewards in turn by id order: with two rewards, messages 0, 1, 2 get
    // rewards 0, 1, 0. With no rewards, rewards stays empty through the loop, so each message
    // credits a share reward of its own, in its own parsed amount, or 100 when that does not
    // parse.
    for (std::size_t i = 0; i < messages.size(); ++i) {
      // A member with no reward gets the one the message told of.
      const Json bill = rewards.empty() ? Bills::creditShareReward(
                                              c, member, parseAmount(json::stringValue(messages[i], "amount")).value_or(100))
                                        : rewards[i % rewards.size()];
      const Sample s = aboutBill(bill);
      // Ids are matched as text, the same form the SELECT above returned them in.
      c.run("UPDATE messages SET title = ?, body = ?, orderId = ?, orderType = ?, expensesName = ?, amount = ?"
            " WHERE CAST(id AS TEXT) = ?",
            s.title, s.body, json::stringValue(bill, "orderId"), json::stringValue(bill, "tradeType"), s.expensesName,
            s.amount, json::stringValue(messages[i], "id"));
    }
  }
}

// total counts every message of the kind, while rows holds one page, newest id first: offset 10
// with limit 10 gives the 11th to 20th newest.
Messages::Page Messages::page(const std::string& memberId, Kind kind, std::int64_t offset, std::int64_t limit) const {
  return db_.read([&](sql::Connection& c) {
    Page p;
    p.total = c.integer("SELECT count(*) FROM messages WHERE memberId = ? AND kind = ?", memberId, kindName(kind));
    p.rows = c.rows(std::string(rowQuery(kind)) + " WHERE m.memberId = ? AND m.kind = ? ORDER BY m.id DESC LIMIT ? OFFSET ?",
                    memberId, kindName(kind), limit, offset);
    return p;
  });
}

bool Messages::markRead(const std::string& memberId, Kind kind, const std::string& msgId) {
  return db_.write([&](sql::Connection& c) {
    // The count runs only when run reports no updated row, and true then still means the member
    // has that message. msgId matches only the id's exact decimal text.
    return c.run("UPDATE messages SET isRead = 1 WHERE memberId = ? AND kind = ? AND CAST(id AS TEXT) = ?", memberId,
                 kindName(kind), msgId) > 0 ||
           c.integer("SELECT count(*) FROM messages WHERE memberId = ? AND kind = ? AND CAST(id AS TEXT) = ?",
                     memberId, kindName(kind), msgId) > 0;
  });
}

Json Messages::unreadCounts(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) {
    auto unread = [&](Kind kind) {
      return std::to_string(c.integer("SELECT count(*) FROM messages WHERE memberId = ? AND kind = ? AND isRead = 0",
                                      memberId, kindName(kind)));
    };
    return Json{{"orderMsgtotal", unread(Kind::Order)},
                {"systemMsgtotal", unread(Kind::System)},
                {"transctionMsgtotal", unread(Kind::Bill)}};
  });
}

std::optional<Json> Messages::add(const std::string& memberId, Kind kind) {
  return db_.write([&](sql::Connection& c) -> std::optional<Json> {
    // n counts the member's messages of every kind and picks which sample comes next.
    const int n = static_cast<int>(c.integer("SELECT count(*) FROM messages WHERE memberId = ?", memberId));
    std::string orderId, orderType;
    // Only System keeps this choice; Order and Bill replace it below.
    Sample s = kind == Kind::System ? kSystem[n % 4] : kBill[n % 3];
    if (kind == Kind::Order) {
      const std::optional<Json> newest =
          c.row("SELECT orderId FROM orders WHERE memberId = ? ORDER BY seq DESC LIMIT 1", memberId);
      // With no order nothing is written, and the caller gets nullopt.
      if (!newest) return std::nullopt;
      orderId = json::stringValue(*newest, "orderId");
      s = Sample{kOrderTitles[n % 3], "", "", "", ""};
    }
    if (kind == Kind::Bill) {
      // The reward it tells of is in the wallet, and among the bills.
      const Json bill = Bills::creditShareReward(c, memberId, 100 * (2 + n % 5) + 50);
      s = aboutBill(bill);
      orderId = json::stringValue(bill, "orderId");
      orderType = json::stringValue(bill, "tradeType");
    }
    insert(c, memberId, kind, 0, nowText(), s, orderId, orderType);
    const std::string id = std::to_string(c.lastInsertId());
    // Read back through the kind's list query, so the returned row has exactly the keys page
    // sends.
    return c.row(std::string(rowQuery(kind)) + " WHERE CAST(m.id AS TEXT) = ?", id);
  });
}

void Messages::rememberDevice(const std::string& token, const std::string& memberId) {
  db_.write([&](sql::Connection& c) {
    // A token seen again moves to the latest member and refreshes updatedAt, so each token belongs
    // to at most one member.
    c.run("INSERT INTO push_devices (token, memberId, updatedAt) VALUES (?, ?, ?)"
          " ON CONFLICT (token) DO UPDATE SET memberId = excluded.memberId, updatedAt = excluded.updatedAt",
          token, memberId, nowText());
  });
}

std::vector<std::string> Messages::devices(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) {
    std::vector<std::string> out;
    for (const Json& row : c.rows("SELECT token FROM push_devices WHERE memberId = ? ORDER BY updatedAt DESC", memberId))
      out.push_back(json::stringValue(row, "token"));
    return out;
  });
}

}  // namespace devservice
