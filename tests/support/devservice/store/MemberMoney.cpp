/*
 * Keeps the money side of a member in SQLite: membership status and the orders that buy it, bank
 * cards, a withdrawal account, and payment codes tied to shipment orders. Each non-static method
 * makes one read() or write() call, so its checks and updates share one locked transaction. The
 * static In methods take a connection already inside the caller's transaction. statusIn derives
 * membership state from memberships.ends and today's date, and openOrder, settleIn and status all
 * rest on it. createTables builds the schema and seeds one sample member.
 */
#include "support/devservice/store/MemberMoney.h"

#include "support/devservice/store/Amount.h"
#include "support/devservice/store/Bills.h"
#include "support/devservice/store/CheckCodes.h"
#include "support/devservice/store/Members.h"
#include "support/devservice/store/Orders.h"
#include "support/devservice/store/SampleCompanies.h"
#include "support/devservice/store/SampleWorld.h"
#include "support/devservice/store/Store.h"
#include "support/devservice/store/Wallets.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace devservice {

namespace {

using MoneyRefusal = MemberMoney::Refusal;

// Gives today's local date as yyyy-MM-dd, the form statusIn parses back from memberships.
std::string moneyToday() { return QDate::currentDate().toString(Qt::ISODate).toStdString(); }

// The sample member's payment codes: company (of sample::kCompanies), amount, cash-back (fen) and state.
struct SampleCode {
  const char* providerId;
  // Held in fen, the unit amountText and the pay_codes columns take.
  std::int64_t amount;
  std::int64_t back;
  // One of '1', '2' or '3', the values pay_codes accepts; only '1' can still pay an order in
  // payWithCode.
  const char* state;
};

// The position n of each entry in seedSample fixes its creation time, order id, coupon number and
// check code.
constexpr SampleCode kSampleCodes[] = {
    {"24", 2300, 200, "1"}, {"38", 1200, 100, "1"}, {"33", 1000, 100, "1"}, {"2", 1100, 100, "1"},
    {"5", 3500, 300, "2"},  {"24", 1800, 150, "2"}, {"38", 1200, 100, "3"}, {"33", 1000, 80, "1"},
    {"24", 2600, 220, "1"}, {"2", 1100, 100, "2"},  {"5", 4200, 350, "1"},  {"38", 1300, 100, "1"},
};

// An order of the sample member that a payment code pays: awaiting pick-up
// while the code is unused, in transit once it was used, expired when refunded.
Json codeOrder(const SampleCode& code, const std::string& orderId, const std::string& couponNum,
               const std::string& checkCode, const std::string& created) {
  const std::string state = code.state;
  // State '1' gives status '0', '2' gives '1', and anything else gives '3'. With status '1' the
  // order shows the check code and coupon number, and isUse becomes '2'.
  const std::string status = state == "1" ? "0" : state == "2" ? "1" : "3";
  Json steps = Json::array({Json{{"state", "订单已提交，等待快递员上门取件"}, {"time", created}}});
  // The cancellation step goes ahead of the submission step in the list.
  if (status == "3") steps.insert(steps.begin(), Json{{"state", "订单已取消，支付码已退款"}, {"time", created}});
  // findCompany's result is dereferenced directly, so every providerId here must name a company in
  // sample::kCompanies.
  return Json{{"orderId", orderId},
              {"providerId", code.providerId},
              {"providerName", sample::findCompany(code.providerId)->name},
              {"status", status},
              {"createDate", created},
              {"isVL", "1"},
              {"amount", amountText(code.amount)},
              {"checkCode", status == "1" ? checkCode : ""},
              {"payCode", status == "1" ? couponNum : ""},
              {"isUse", status == "1" ? "2" : (status == "3" ? "3" : "1")},
              {"postname", "张小明"},
              {"postmobileNo", sample::kMobileNo},
              {"postprovince", "广东省"},
              {"postmunicipal", "深圳市"},
              {"postcounty", "南山区"},
              {"postdetail", "科技园南区高新南七道18号2栋1203室"},
              {"acceptancename", "周婷"},
              {"acceptancemobileNo", "13722334455"},
              {"acceptanceprovince", "广东省"},
              {"acceptancemunicipal", "广州市"},
              {"acceptancecounty", "天河区"},
              {"acceptancedetail", "天河路385号太古汇一座22楼"},
              {"goodType", "日用品"},
              {"goodWeight", "1-3kg"},
              {"list", steps}};
}

// Seeds the inviter member, a withdrawal account for sample::kMemberId, and one shipment order
// with its pay code for each kSampleCodes entry.
void seedSample(sql::Connection& c) {
  // The member whose invitation code a first membership names.
  Members::insert(c,
                  Json{{"mobileNo", "13900139000"}, {"isVL", "2"}, {"memberName", "李雷"}, {"sex", "1"},
                       {"shareNo", "VLK888"}},
                  sample::kPassword);
  // takenThisMonth is left at its default of 0.
  c.run("INSERT INTO withdrawal_accounts (memberId, nickName, takeAmount, takeNum) VALUES (?, '小明', 50000, 3)",
        sample::kMemberId);
  // A fixed start makes the seeded times identical on every run.
  const QDateTime start(QDate(2024, 12, 1), QTime(10, 12, 0));
  int n = 0;
  for (const SampleCode& code : kSampleCodes) {
    // Entry n is created n*9 hours plus n*61 seconds after start. For example, n=2 lands 64922
    // seconds later, which is 18 h 2 min 2 s.
    const std::string created =
        start.addSecs(static_cast<qint64>(n) * 9 * 3600 + n * 61).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    // The suffix is n+1 padded to two digits: n=0 ends in 01 and n=11 ends in 12.
    const std::string orderId = QStringLiteral("VL2024120188%1").arg(n + 1, 2, 10, QLatin1Char('0')).toStdString();
    // Uses 15003 + n*7, zero-padded to six digits: n=1 gives 015010.
    const std::string couponNum = QStringLiteral("ZF2024120%1").arg(15003 + n * 7, 6, 10, QLatin1Char('0')).toStdString();
    // Steps of 4111 keep the check codes distinct: n=1 gives 322316.
    const std::string checkCode = std::to_string(318205 + n * 4111);
    // With foreign keys on, the order must exist before the pay_codes row that references it.
    Orders::insert(c, sample::kMemberId, codeOrder(code, orderId, couponNum, checkCode, created));
    c.run("INSERT INTO pay_codes (memberId, orderId, couponNum, amount, checkCode, backAmount, state, creatDate)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
          sample::kMemberId, orderId, couponNum, code.amount, checkCode, code.back, code.state, created);
    ++n;
  }
}

// A shipment order can take a code only while its status is '0' and its isUse is not '2'. A
// missing order gives UnknownOrder.
MoneyRefusal payableOrder(sql::Connection& c, const std::string& orderId) {
  const std::optional<Json> order = Orders::load(c, orderId);
  if (!order) return MoneyRefusal::UnknownOrder;
  if (json::stringValue(*order, "status") != "0" || json::stringValue(*order, "isUse") == "2")
    return MoneyRefusal::NotPayable;
  return MoneyRefusal::None;
}

// Without a membership row the state stays 1. Otherwise the days from today to ends decide: ending
// today gives 0 days and state 2, while ending yesterday gives -1, state 3, and daysLeft clamped
// to 0.
MemberMoney::Status statusIn(sql::Connection& c, const std::string& memberId) {
  MemberMoney::Status s;
  const std::optional<Json> row = c.row("SELECT buyDate, ends FROM memberships WHERE memberId = ?", memberId);
  if (!row) return s;
  s.buyDate = json::stringValue(*row, "buyDate");
  s.ends = json::stringValue(*row, "ends");
  const QDate ends = QDate::fromString(QString::fromStdString(s.ends), Qt::ISODate);
  const qint64 left = QDate::currentDate().daysTo(ends);
  s.state = left >= 0 ? 2 : 3;
  s.daysLeft = std::max<qint64>(left, 0);
  return s;
}

}  // namespace

// Every enumerator has a case; the final return only answers a value outside the enum.
const char* describe(MemberMoney::Refusal refusal) {
  switch (refusal) {
    case MoneyRefusal::None: return "";
    case MoneyRefusal::NoCode: return "请输入邀请码";
    case MoneyRefusal::UnknownCode: return "邀请码不存在";
    case MoneyRefusal::OwnCode: return "不能填写自己的邀请码";
    case MoneyRefusal::MemberAlready: return "您已是Velko会员";
    case MoneyRefusal::UnknownOrder: return "订单不存在";
    case MoneyRefusal::PaidAlready: return "订单已支付";
    case MoneyRefusal::WrongCode: return "验证码错误";
    case MoneyRefusal::WrongAmount: return "支付金额与订单金额不符";
    case MoneyRefusal::BalanceTooSmall: return "余额不足";
    case MoneyRefusal::CodeUsed: return "该支付码不可用";
    case MoneyRefusal::NotPayable: return "该订单无需支付";
  }
  return "";
}

// seedSample writes through Members and Orders, so their tables must exist before this runs.
void MemberMoney::createTables(sql::Connection& c) {
  // The CHECKs keep membership_orders.state to 'pending' or 'paid' and pay_codes.state to '1', '2'
  // or '3'. prepayId is UNIQUE, so prepayIn finds at most one order.
  c.script(R"sql(
    CREATE TABLE memberships (
      memberId INTEGER PRIMARY KEY REFERENCES members(memberId) ON DELETE CASCADE,
      buyDate TEXT NOT NULL,
      ends TEXT NOT NULL
    );
    CREATE TABLE membership_orders (
      orderId TEXT PRIMARY KEY,
      memberId INTEGER NOT NULL REFERENCES members(memberId) ON DELETE CASCADE,
      price INTEGER NOT NULL CHECK (price > 0),
      shareCode TEXT NOT NULL DEFAULT '',
      state TEXT NOT NULL CHECK (state IN ('pending', 'paid')),
      method TEXT,
      prepayId TEXT UNIQUE,
      appId TEXT NOT NULL DEFAULT '',
      partnerId TEXT NOT NULL DEFAULT '',
      createdAt TEXT NOT NULL,
      paidAt TEXT
    );
    CREATE TABLE bank_cards (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      memberId INTEGER NOT NULL REFERENCES members(memberId) ON DELETE CASCADE,
      bankName TEXT NOT NULL,
      cardNo TEXT NOT NULL,
      createdAt TEXT NOT NULL
    );
    CREATE TABLE withdrawal_accounts (
      memberId INTEGER PRIMARY KEY REFERENCES members(memberId) ON DELETE CASCADE,
      nickName TEXT NOT NULL,
      takeAmount INTEGER NOT NULL,
      takeNum INTEGER NOT NULL,
      takenThisMonth INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE pay_codes (
      couponId INTEGER PRIMARY KEY AUTOINCREMENT,
      memberId INTEGER NOT NULL REFERENCES members(memberId) ON DELETE CASCADE,
      orderId TEXT NOT NULL REFERENCES orders(orderId) ON DELETE CASCADE,
      couponNum TEXT NOT NULL UNIQUE,
      amount INTEGER NOT NULL,
      checkCode TEXT NOT NULL,
      backAmount INTEGER NOT NULL,
      state TEXT NOT NULL CHECK (state IN ('1', '2', '3')),
      creatDate TEXT NOT NULL
    );
    CREATE INDEX pay_codes_by_member ON pay_codes (memberId);
  )sql");
  seedSample(c);
}

MemberMoney::Status MemberMoney::status(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) { return statusIn(c, memberId); });
}

// One write transaction covers the status check, the order number and the insert. A current member
// is refused. A first membership (state 1) needs another member's share code, while an ended one
// (state 3) needs none and its code is not stored.
MemberMoney::Opened MemberMoney::openOrder(const std::string& memberId, const std::string& shareCode) {
  return db_.write([&](sql::Connection& c) -> Opened {
    const Status s = statusIn(c, memberId);
    if (s.state == 2) return {MoneyRefusal::MemberAlready, ""};
    if (s.state == 1) {
      if (shareCode.empty()) return {MoneyRefusal::NoCode, ""};
      const std::optional<Json> inviter = c.row("SELECT memberId FROM members WHERE shareNo = ?", shareCode);
      if (!inviter) return {MoneyRefusal::UnknownCode, ""};
      // rowObject gives memberId as text, so it compares directly with the string argument.
      if (json::stringValue(*inviter, "memberId") == memberId) return {MoneyRefusal::OwnCode, ""};
    }
    // One past the highest rowid, padded to four digits: after three orders the id ends in 0004,
    // and past 9999 the number simply widens.
    const std::int64_t next = c.integer("SELECT coalesce(max(rowid), 0) + 1 FROM membership_orders");
    const std::string orderId = "VM" + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString() +
                                QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0')).toStdString();
    c.run("INSERT INTO membership_orders (orderId, memberId, price, shareCode, state, createdAt)"
          " VALUES (?, ?, ?, ?, 'pending', ?)",
          orderId, memberId, kPrice, s.state == 1 ? shareCode : std::string(), nowText());
    return {MoneyRefusal::None, orderId};
  });
}

bool MemberMoney::isMembershipOrder(const std::string& orderId) const {
  return db_.read([&](sql::Connection& c) { return isOrder(c, orderId); });
}

// The checks run in order: the order is the member's, it is payable for exactly amount, the
// payment code matches, and then the wallet is debited. The code is marked used only after the
// debit succeeds, so a refused debit leaves it usable.
MemberMoney::Refusal MemberMoney::payFromWallet(const std::string& memberId, const std::string& orderId,
                                                std::int64_t amount, const std::string& code) {
  return db_.write([&](sql::Connection& c) -> MoneyRefusal {
    if (c.integer("SELECT count(*) FROM membership_orders WHERE orderId = ? AND memberId = ?", orderId, memberId) == 0)
      return MoneyRefusal::UnknownOrder;
    if (const MoneyRefusal r = payableIn(c, orderId, amount); r != MoneyRefusal::None) return r;
    const std::optional<Json> member = c.row("SELECT mobileNo FROM members WHERE memberId = ?", memberId);
    const std::string mobileNo = member ? json::stringValue(*member, "mobileNo") : "";
    if (!CheckCodes::matches(c, mobileNo, CheckCodes::kPayment, code)) return MoneyRefusal::WrongCode;
    if (!Wallets::debit(c, memberId, amount)) return MoneyRefusal::BalanceTooSmall;
    CheckCodes::use(c, mobileNo, CheckCodes::kPayment);
    // Settling writes the membership, marks the order paid and records the bill in the same
    // transaction.
    settleIn(c, orderId, "wallet");
    return MoneyRefusal::None;
  });
}

bool MemberMoney::isOrder(sql::Connection& c, const std::string& orderId) {
  return c.integer("SELECT count(*) FROM membership_orders WHERE orderId = ?", orderId) > 0;
}

// Every value comes back as text through rowObject, hence stoll on price. Without amount, only
// existence and state are checked. For example, an amount of 9800 against a price of 9900 gives
// WrongAmount.
MemberMoney::Refusal MemberMoney::payableIn(sql::Connection& c, const std::string& orderId,
                                            std::optional<std::int64_t> amount) {
  const std::optional<Json> order = c.row("SELECT price, state FROM membership_orders WHERE orderId = ?", orderId);
  if (!order) return MoneyRefusal::UnknownOrder;
  if (json::stringValue(*order, "state") == "paid") return MoneyRefusal::PaidAlready;
  if (amount && std::stoll(json::stringValue(*order, "price")) != *amount) return MoneyRefusal::WrongAmount;
  return MoneyRefusal::None;
}

void MemberMoney::settleIn(sql::Connection& c, const std::string& orderId, const char* method) {
  const std::string memberId = json::stringValue(
      c.row("SELECT memberId FROM membership_orders WHERE orderId = ?", orderId).value_or(Json::object()), "memberId");
  // A membership still running is lengthened from its end; otherwise it starts moneyToday.
  const Status s = statusIn(c, memberId);
  // A membership with days left grows from its end: one ending 40 days from now will end a year
  // after that day. An ended or absent membership runs a year from today.
  const QDate from = s.state == 2 ? QDate::fromString(QString::fromStdString(s.ends), Qt::ISODate) : QDate::currentDate();
  const std::string ends = from.addYears(1).toString(Qt::ISODate).toStdString();
  // buyDate moves to today even when the membership is only lengthened.
  c.run("INSERT INTO memberships (memberId, buyDate, ends) VALUES (?, ?, ?)"
        " ON CONFLICT (memberId) DO UPDATE SET buyDate = excluded.buyDate, ends = excluded.ends",
        memberId, moneyToday(), ends);
  c.run("UPDATE membership_orders SET state = 'paid', method = ?, paidAt = ? WHERE orderId = ?", method, nowText(),
        orderId);
  c.run("UPDATE members SET isVL = '2' WHERE memberId = ?", memberId);
  // The price is read back from the order, so the bill carries the order's own price.
  const std::int64_t price = c.integer("SELECT price FROM membership_orders WHERE orderId = ?", orderId);
  Bills::recordPurchase(c, memberId, orderId, "2", price, method);
}

void MemberMoney::openPrepayIn(sql::Connection& c, const std::string& orderId, const std::string& prepayId,
                               const std::string& appId, const std::string& partnerId) {
  // prepayId is UNIQUE, so a prepay id already held by another order throws Error and the caller's
  // write rolls back.
  c.run("UPDATE membership_orders SET prepayId = ?, appId = ?, partnerId = ? WHERE orderId = ?", prepayId, appId,
        partnerId, orderId);
}

std::optional<Json> MemberMoney::prepayIn(sql::Connection& c, const std::string& prepayId) {
  return c.row("SELECT orderId, appId, partnerId, price AS amount, state FROM membership_orders WHERE prepayId = ?",
               prepayId);
}

// Expense adds wallet-paid payments, wallet-paid membership orders and the withdrawals recorded in
// bills. Income is derived, not stored: a balance of 5000 fen and an expense of 12000 give an
// income of 17000.
MemberMoney::Summary MemberMoney::summary(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) {
    Summary s;
    s.balance = Wallets::balance(c, memberId);
    s.expense = c.integer("SELECT coalesce(sum(amount), 0) FROM payments WHERE memberId = ? AND method = 'wallet'"
                          " AND state = 'paid'",
                          memberId) +
                c.integer("SELECT coalesce(sum(price), 0) FROM membership_orders WHERE memberId = ? AND method = 'wallet'"
                          " AND state = 'paid'",
                          memberId) +
                // Withdrawals made here (the sample bills never moved the balance).
                c.integer("SELECT coalesce(sum(amount), 0) FROM bills WHERE memberId = ? AND tradeType = '3'"
                          " AND orderId LIKE 'TX%'",
                          memberId);
    // Everything that went out came in first.
    s.income = s.balance + s.expense;
    return s;
  });
}

std::vector<Json> MemberMoney::bankCards(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) {
    // Ordered by id, so cards list in the order they were added, each with its id returned as
    // cardId.
    return c.rows("SELECT id AS cardId, bankName, cardNo FROM bank_cards WHERE memberId = ? ORDER BY id", memberId);
  });
}

std::optional<Json> MemberMoney::withdrawalAccount(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) {
    return c.row("SELECT nickName, takeAmount, takeNum, takenThisMonth FROM withdrawal_accounts WHERE memberId = ?",
                 memberId);
  });
}

MemberMoney::Page MemberMoney::payCodes(const std::string& memberId, const std::string& search,
                                        std::int64_t page) const {
  return db_.read([&](sql::Connection& c) {
    // search is wrapped in %, so an empty search matches every code, and a % or _ inside it still
    // acts as a wildcard.
    const std::string like = "%" + search + "%";
    static const char* const kWhere =
        " FROM pay_codes p JOIN orders o ON o.orderId = p.orderId WHERE p.memberId = ?"
        " AND (p.couponNum LIKE ? OR p.orderId LIKE ? OR o.providerName LIKE ?)";
    Page out;
    // total counts every match and ignores the page limit.
    out.total = c.integer(std::string("SELECT count(*)") + kWhere, memberId, like, like, like);
    // A page below 1 counts as 1, and page 3 skips 20 rows.
    out.rows = c.rows(std::string("SELECT p.couponId, p.orderId, p.couponNum, p.amount, p.checkCode, p.backAmount,"
                                  " p.state, p.creatDate, o.providerId, o.providerName") +
                          kWhere + " ORDER BY p.creatDate DESC, p.couponId DESC LIMIT ? OFFSET ?",
                      memberId, like, like, like, static_cast<std::int64_t>(kPayCodePageSize),
                      (std::max<std::int64_t>(page, 1) - 1) * kPayCodePageSize);
    for (Json& row : out.rows) {
      // Amounts arrive as integer text in fen and leave as amountText.
      row["amount"] = amountText(std::stoll(json::stringValue(row, "amount")));
      row["backAmount"] = amountText(std::stoll(json::stringValue(row, "backAmount")));
    }
    return out;
  });
}

MemberMoney::Paid MemberMoney::payWithCode(const std::string& memberId, const std::string& orderId,
                                           const std::string& couponId) {
  return db_.write([&](sql::Connection& c) -> Paid {
    const std::optional<Json> code = c.row(
        "SELECT couponNum, amount, checkCode, state, orderId FROM pay_codes WHERE couponId = ? AND memberId = ?",
        couponId, memberId);
    // The code must be the member's and belong to this very order; otherwise the result is
    // UnknownCode.
    if (!code || json::stringValue(*code, "orderId") != orderId) return {MoneyRefusal::UnknownCode, {}};
    // Only an unused code ('1') pays. This payment sets it to '2', so a second try gets CodeUsed.
    if (json::stringValue(*code, "state") != "1") return {MoneyRefusal::CodeUsed, {}};
    if (const MoneyRefusal r = payableOrder(c, orderId); r != MoneyRefusal::None) return {r, {}};
    const std::string now = nowText();
    // The order takes the code's amount, check code and number as its payment record, stamped with
    // now.
    Orders::markPaid(c, orderId,
                     {amountText(std::stoll(json::stringValue(*code, "amount"))), json::stringValue(*code, "checkCode"),
                      json::stringValue(*code, "couponNum"), now});
    c.run("UPDATE pay_codes SET state = '2' WHERE couponId = ?", couponId);
    // Orders::load is dereferenced because payableOrder just found the order in this transaction.
    return {MoneyRefusal::None, *Orders::load(c, orderId)};
  });
}

}  // namespace devservice
