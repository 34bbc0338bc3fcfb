/*
 * Keeps member bills in a bills table with amounts as integer fen, and turns them back to yuan
 * text on every read; beside them it holds the referral chains, the WeChat withdrawal binding and
 * the bank cards. A static Kind table supplies each kind's name, direction, state and payment
 * label to the seeded sample bills and to recordPurchase() and creditShareReward(), which run
 * inside a caller's open transaction. A withdrawal first passes checkWithdrawal()'s separate
 * reads; then, in one write call, the check code is matched, the wallet debited, the code used and
 * the bill written.
 */
#include "support/devservice/store/Bills.h"

#include <cstdio>

#include "support/devservice/store/Amount.h"
#include "support/devservice/store/CheckCodes.h"
#include "support/devservice/store/SampleWorld.h"
#include "support/devservice/store/Store.h"
#include "support/devservice/store/Wallets.h"

namespace devservice {

namespace {

// What each kind of bill is called, which way the money goes, and its
// fields beside the amount.
struct Kind {
  const char* tradeType;
  const char* expensesName;
  const char* expensesType;
  const char* state;
  const char* paymentType;
};

// Held in kind order, tradeType "1" to "7"; kindOf() searches it by tradeType.
const Kind kKinds[] = {
    {"1", "快递下单", "1", "交易成功", "钱包支付"},
    {"2", "购买会员", "1", "交易成功", "微信支付"},
    {"3", "余额提现", "1", "已到账", ""},
    {"4", "订单返现", "0", "已到账", ""},
    {"5", "分享返现", "0", "已到账", ""},
    {"6", "退款-快递下单", "0", "退款成功", "钱包支付"},
    {"7", "退款-购买会员", "0", "退款成功", "支付宝支付"},
};

const char* const kPartners[][2] = {
    {"李小青", "P20260001"}, {"王大力", "P20260002"}, {"赵晓雪", "P20260003"}, {"孙悦", "P20260004"}};

// Minutes past 9:00 spill into hours: day 3 with minute 75 gives day 03 at 10:15:00.
std::string timeText(int day, int minute) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "2026-12-%02d %02d:%02d:00", day, 9 + minute / 60, minute % 60);
  return buf;
}

Json readBack(Json row) {
  // Amounts are stored as integer fen; the value is read as text, parsed and formatted, so 4013
  // comes back as "40.13".
  row["amount"] = amountText(std::stoll(row.value("amount", std::string("0"))));
  return row;
}

// The date part of nowText(), compared with the first ten characters of creatDate.
std::string billsToday() { return nowText().substr(0, 10); }

const Kind& kindOf(const std::string& tradeType) {
  for (const Kind& k : kKinds)
    if (tradeType == k.tradeType) return k;
  // An unknown tradeType falls back to the first kind.
  return kKinds[0];
}

const char* paymentTypeOf(const std::string& method) {
  if (method == "wallet") return "钱包支付";
  if (method == "wechat") return "微信支付";
  // Any method other than wallet or wechat gets the third label.
  return "支付宝支付";
}

// A fresh bill number: the prefix, billsToday and the next sequence number.
std::string billNumber(sql::Connection& c, const char* prefix) {
  const std::string now = nowText();
  // The sequence is the largest seq plus one, offset by 100000: with 28 bills the number ends in
  // 100029. The date part is the year, month and day of nowText() without separators.
  return prefix + now.substr(0, 4) + now.substr(5, 2) + now.substr(8, 2) +
         std::to_string(100000 + c.integer("SELECT coalesce(max(seq), 0) + 1 FROM bills"));
}

}  // namespace

void Bills::createTables(sql::Connection& c) {
  // bills_by_member serves the per-member and per-kind counts and pages;
  // referral_levels_by_partner serves chain().
  c.script(R"sql(
    CREATE TABLE bills (
      seq INTEGER PRIMARY KEY AUTOINCREMENT,
      memberId TEXT NOT NULL,
      orderId TEXT NOT NULL UNIQUE,
      tradeType TEXT NOT NULL,
      expensesName TEXT NOT NULL,
      expensesType TEXT NOT NULL,
      amount INTEGER NOT NULL CHECK (amount > 0),
      creatDate TEXT NOT NULL,
      tradeDate TEXT NOT NULL DEFAULT '',
      arrivalDate TEXT NOT NULL DEFAULT '',
      state TEXT NOT NULL DEFAULT '',
      paymentType TEXT NOT NULL DEFAULT '',
      blankCard TEXT NOT NULL DEFAULT '',
      providerName TEXT NOT NULL DEFAULT '',
      expressNum TEXT NOT NULL DEFAULT '',
      partnerId TEXT NOT NULL DEFAULT '',
      partnerName TEXT NOT NULL DEFAULT '',
      partnerUrl TEXT NOT NULL DEFAULT ''
    );
    CREATE INDEX bills_by_member ON bills (memberId, tradeType);
    CREATE TABLE referral_levels (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      memberId TEXT NOT NULL,
      partnerId TEXT NOT NULL,
      RelationType TEXT NOT NULL,
      RegeditDate TEXT NOT NULL,
      ImgUrl TEXT NOT NULL DEFAULT '',
      MemberName TEXT NOT NULL,
      IsVL TEXT NOT NULL DEFAULT '1'
    );
    CREATE INDEX referral_levels_by_partner ON referral_levels (memberId, partnerId);
  )sql");
  // Four bills of each kind over the first twelve days of December, the
  // newest first in sequence order reversed: written oldest first.
  const std::string member = sample::kMemberId;
  // n counts every seeded bill, 1 to 28 over four rounds of seven kinds, and drives the day, time,
  // order number and amount.
  int n = 0;
  for (int round = 3; round >= 0; --round) {
    for (const Kind& k : kKinds) {
      ++n;
      // Integer division spreads the days: n = 1 gives day 1, and n = 28 gives 1 + 308 / 28 = 12.
      const int day = 1 + (n * 11) / 28;
      const std::string when = timeText(day, n * 7);
      const std::string arrival = timeText(day, n * 7 + 30);
      char orderId[24];
      // Order numbers are the fixed prefix followed by n padded to four digits, so each one is
      // distinct, as the UNIQUE column needs.
      std::snprintf(orderId, sizeof orderId, "BL2026120%04d", n);
      // Always at least 300 fen, which keeps the CHECK (amount > 0): n = 1 gives 100 * (3 + 37) +
      // 13 = 4013 fen.
      const std::int64_t fen = 100 * (3 + (n * 37) % 90) + (n * 13) % 100;
      // Round 3 is written first, so the oldest bills go with the last partner in kPartners and
      // the newest with the first.
      const char* const* partner = kPartners[round];
      const bool share = std::string(k.tradeType) == "5";
      // Shipment-order bills get no arrival date; withdrawals, order cash-backs and share
      // cash-backs each fill only their own extra columns.
      c.run(
          "INSERT INTO bills (memberId, orderId, tradeType, expensesName, expensesType, amount, creatDate, tradeDate,"
          " arrivalDate, state, paymentType, blankCard, providerName, expressNum, partnerId, partnerName, partnerUrl)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          member, std::string(orderId), std::string(k.tradeType), std::string(k.expensesName),
          std::string(k.expensesType), fen, when, when, std::string(k.tradeType) == "1" ? std::string() : arrival,
          std::string(k.state), std::string(k.paymentType),
          std::string(std::string(k.tradeType) == "3" ? "微信账户（Velko测试）" : ""),
          std::string(std::string(k.tradeType) == "4" ? "顺丰速运" : ""),
          std::string(std::string(k.tradeType) == "4" ? "SF10" + std::to_string(4000000 + n) : ""),
          std::string(share ? partner[1] : ""), std::string(share ? partner[0] : ""),
          std::string(share ? "{baseUrl}/static/avatar-small.jpeg" : ""));
    }
  }
  // Each partner's chain: the partner on level A, whoever brought them below.
  const char* const uplines[][2] = {{"周天", "1"}, {"吴凡", "2"}, {"郑敏", "1"}};
  // Every partner gets a level A row, then partner p gets p lower levels from B to D, so the first
  // partner has none and the last has all three.
  for (int p = 0; p < 4; ++p) {
    const char* const* partner = kPartners[p];
    c.run(
        "INSERT INTO referral_levels (memberId, partnerId, RelationType, RegeditDate, ImgUrl, MemberName, IsVL)"
        " VALUES (?, ?, 'A', '2026-11-20', '{baseUrl}/static/avatar-small.jpeg', ?, '2')",
        member, std::string(partner[1]), std::string(partner[0]));
    const char* levels[] = {"B", "C", "D"};
    for (int i = 0; i < p && i < 3; ++i)  // the first partner has no one below, the last three levels
      c.run(
          "INSERT INTO referral_levels (memberId, partnerId, RelationType, RegeditDate, ImgUrl, MemberName, IsVL)"
          " VALUES (?, ?, ?, ?, '{baseUrl}/static/avatar-small.jpeg', ?, ?)",
          member, std::string(partner[1]), std::string(levels[i]),
          "2026-1" + std::to_string(i) + "-0" + std::to_string(i + 3), std::string(uplines[i][0]),
          std::string(uplines[i][1]));
  }
}

void Bills::recordPurchase(sql::Connection& c, const std::string& memberId, const std::string& orderId,
                           const char* tradeType, std::int64_t fen, const std::string& method) {
  // The payment label comes from method rather than from the Kind row, and no arrival date is
  // written.
  const Kind& k = kindOf(tradeType);
  const std::string now = nowText();
  c.run("INSERT INTO bills (memberId, orderId, tradeType, expensesName, expensesType, amount, creatDate, tradeDate,"
        " state, paymentType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        memberId, orderId, std::string(k.tradeType), std::string(k.expensesName), std::string(k.expensesType), fen, now,
        now, std::string(k.state), std::string(paymentTypeOf(method)));
}

Json Bills::creditShareReward(sql::Connection& c, const std::string& memberId, std::int64_t fen) {
  const Kind& k = kindOf("5");
  // The number is taken before the insert, from the bills already stored.
  const std::string orderId = billNumber(c, "FX");
  // The partner rotates with the member's bill count: 28 bills give 28 % 4 = 0, the first partner.
  const char* const* partner = kPartners[c.integer("SELECT count(*) FROM bills WHERE memberId = ?", memberId) % 4];
  const std::string now = nowText();
  c.run("INSERT INTO bills (memberId, orderId, tradeType, expensesName, expensesType, amount, creatDate, tradeDate,"
        " arrivalDate, state, partnerId, partnerName, partnerUrl) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        memberId, orderId, std::string(k.tradeType), std::string(k.expensesName), std::string(k.expensesType), fen, now,
        now, now, std::string(k.state), std::string(partner[1]), std::string(partner[0]),
        std::string("{baseUrl}/static/avatar-small.jpeg"));
  // The balance is raised on the same connection, so the bill and the credit belong to the
  // caller's transaction.
  Wallets::setBalance(c, memberId, Wallets::balance(c, memberId) + fen);
  // The row just inserted is read back in the list's shape, with the amount in yuan.
  return readBack(*c.row("SELECT orderId, tradeType, expensesName, amount FROM bills WHERE orderId = ?", orderId));
}

Bills::Page Bills::page(const std::string& memberId, int pageNum, const std::string& searchCondition) const {
  std::string where = "memberId = ?";
  std::string kind = searchCondition;
  // Filter "6" takes both refund kinds and binds no extra parameter; any other non-empty value
  // binds as one tradeType.
  if (kind == "6")
    where += " AND tradeType IN ('6', '7')";
  else if (!kind.empty())
    where += " AND tradeType = ?";
  // bind() passes "" when the query has only the member parameter, and the inner lambdas choose
  // the one- or two-parameter call from that.
  const auto bind = [&](auto&& query) {
    return kind.empty() || kind == "6" ? query(memberId, "") : query(memberId, kind);
  };
  Page p;
  // Page numbers below 1 read as page 1, and the offset is (pageIndex - 1) * 10, so page 2 starts
  // at the eleventh bill.
  p.pageIndex = pageNum < 1 ? 1 : pageNum;
  db_.read([&](sql::Connection& c) {
    const std::string count = "SELECT count(*) FROM bills WHERE " + where;
    // Bills with the same creatDate are ordered by seq, so bills created in the same second keep a
    // fixed newest-first order.
    const std::string select =
        "SELECT expensesName, expensesType, amount, creatDate, state, tradeType, orderId FROM bills WHERE " + where +
        " ORDER BY creatDate DESC, seq DESC LIMIT " + std::to_string(kPageSize) + " OFFSET " +
        std::to_string((p.pageIndex - 1) * kPageSize);
    const std::int64_t total = bind([&](const std::string& m, const std::string& k) {
      return k.empty() ? c.integer(count, m) : c.integer(count, m, k);
    });
    // Rounded-up page count: 28 bills give (28 + 9) / 10 = 3 pages, and 0 bills give 0.
    p.pageTotal = static_cast<int>((total + kPageSize - 1) / kPageSize);
    const std::vector<Json> rows = bind([&](const std::string& m, const std::string& k) {
      return k.empty() ? c.rows(select, m) : c.rows(select, m, k);
    });
    for (const Json& row : rows) p.list.push_back(readBack(row));
    return 0;
  });
  return p;
}

std::optional<Json> Bills::detail(const std::string& memberId, const std::string& orderId) const {
  return db_.read([&](sql::Connection& c) -> std::optional<Json> {
    // The lookup also matches memberId, so another member's order number gives nullopt.
    auto row = c.row(
        "SELECT amount, expensesName, paymentType, tradeDate, orderId, blankCard, state, providerName, arrivalDate,"
        " expressNum, partnerName, partnerUrl, partnerId, tradeType FROM bills WHERE memberId = ? AND orderId = ?",
        memberId, orderId);
    if (!row) return std::nullopt;
    return readBack(*row);
  });
}

std::vector<Json> Bills::chain(const std::string& memberId, const std::string& partnerId) const {
  return db_.read([&](sql::Connection& c) {
    // Ordered by id, which is insertion order: level A first, then B, C and D.
    return c.rows(
        "SELECT RelationType, RegeditDate, ImgUrl, MemberName, IsVL FROM referral_levels"
        " WHERE memberId = ? AND partnerId = ? ORDER BY id",
        memberId, partnerId);
  });
}

std::optional<std::string> Bills::boundNickName(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) -> std::optional<std::string> {
    auto row = c.row("SELECT nickName FROM withdrawal_accounts WHERE memberId = ?", memberId);
    // nullopt only when no withdrawal account row exists; a row with an empty nickname still
    // counts as bound.
    if (!row) return std::nullopt;
    return row->value("nickName", std::string());
  });
}

void Bills::bind(const std::string& memberId, const std::string& openid, const std::string& nickName) {
  // On a second binding only nickName changes; the allowance and count stored by the first insert
  // stay.
  db_.write([&](sql::Connection& c) {
    // The wallet's withdrawal account is the binding: its allowance (1057)
    // and the withdrawal read the same row.
    c.run("INSERT INTO withdrawal_accounts (memberId, nickName, takeAmount, takeNum) VALUES (?, ?, ?, ?)"
          " ON CONFLICT (memberId) DO UPDATE SET nickName = excluded.nickName",
          memberId, nickName, kLargestWithdrawal, kWithdrawalsPerDay);
    return 0;
  });
}

int Bills::withdrawalsLeft(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) {
    // Only withdrawal bills created today count: with 2 made, 1 is left, and at 3 or more the
    // result stays 0.
    const std::int64_t made =
        c.integer("SELECT count(*) FROM bills WHERE memberId = ? AND tradeType = '3' AND substr(creatDate, 1, 10) = ?",
                  memberId, billsToday());
    return static_cast<int>(made >= kWithdrawalsPerDay ? 0 : kWithdrawalsPerDay - made);
  });
}

std::int64_t Bills::largestWithdrawal(const std::string& memberId) const {
  // With a balance of 1234 fen the result is 1234; above 500000 it is the cap.
  return db_.read([&](sql::Connection& c) { return std::min(Wallets::balance(c, memberId), kLargestWithdrawal); });
}

Bills::Refusal Bills::checkWithdrawal(const std::string& memberId, std::int64_t fen) const {
  // The order decides which refusal is reported: binding, then today's count, then the cap, then
  // the balance, so an amount above the cap reads TooLarge even when the balance is also short.
  if (!boundNickName(memberId)) return Refusal::NotBound;
  if (withdrawalsLeft(memberId) <= 0) return Refusal::NoneLeft;
  if (fen > kLargestWithdrawal) return Refusal::TooLarge;
  if (fen > largestWithdrawal(memberId)) return Refusal::Balance;
  return Refusal::None;
}

Bills::Refusal Bills::withdraw(const std::string& memberId, std::int64_t fen, const std::string& mobileNo,
                               const std::string& code) {
  // These checks run in their own reads before the write below; inside the write the code is
  // matched and the debit can still refuse with Balance.
  if (const Refusal r = checkWithdrawal(memberId, fen); r != Refusal::None) return r;
  const std::string nickName = boundNickName(memberId).value_or(std::string());
  return db_.write([&](sql::Connection& c) {
    // A wrong code returns before anything changes, and the code is used only after the debit
    // succeeds, so a refused withdrawal leaves the code for another try.
    if (!CheckCodes::matches(c, mobileNo, CheckCodes::kWithdrawal, code)) return Refusal::Code;
    if (!Wallets::debit(c, memberId, fen)) return Refusal::Balance;
    CheckCodes::use(c, mobileNo, CheckCodes::kWithdrawal);
    c.run("UPDATE withdrawal_accounts SET takenThisMonth = takenThisMonth + 1 WHERE memberId = ?", memberId);
    const std::string now = nowText();
    // The bill takes its own state text rather than the Kind row's, has no arrival date, and
    // carries the bound nickname in blankCard.
    c.run(
        "INSERT INTO bills (memberId, orderId, tradeType, expensesName, expensesType, amount, creatDate, tradeDate,"
        " state, blankCard) VALUES (?, ?, '3', '余额提现', '1', ?, ?, ?, '处理中', ?)",
        memberId, billNumber(c, "TX"), fen, now, now, "微信账户（" + nickName + "）");
    return Refusal::None;
  });
}

const char* Bills::describe(Refusal refusal) {
  switch (refusal) {
    case Refusal::None:
      return "";
    case Refusal::NotBound:
      return "请先绑定微信";
    case Refusal::NoneLeft:
      return "您今日的提现次数已用完";
    case Refusal::TooLarge:
      return "单笔提现不能超过5000.00元";
    case Refusal::Balance:
      return "余额不足";
    case Refusal::Code:
      return "验证码错误";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

bool Bills::bindCard(const std::string& memberId, const std::string& cardNo, const std::string& name,
                     const std::string& mobileNo, const std::string& code) {
  return db_.write([&](sql::Connection& c) {
    // Cards are checked against the withdrawal code purpose; a mismatch returns false before
    // anything is written.
    if (!CheckCodes::matches(c, mobileNo, CheckCodes::kWithdrawal, code)) return false;
    CheckCodes::use(c, mobileNo, CheckCodes::kWithdrawal);
    // Only the last four digits are kept, as the card list shows them.
    c.run("INSERT INTO bank_cards (memberId, bankName, cardNo, createdAt) VALUES (?, ?, ?, ?)", memberId, name,
          "**** **** **** " + cardNo.substr(cardNo.size() - 4), nowText());
    return true;
  });
}

std::vector<Json> Bills::cards(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) {
    // substr(cardNo, -4) gives the last four characters of the stored masked number.
    return c.rows("SELECT substr(cardNo, -4) AS cardTail, bankName AS name FROM bank_cards WHERE memberId = ? ORDER BY id",
                  memberId);
  });
}

}  // namespace devservice
