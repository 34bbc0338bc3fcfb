/*
 * Decides whether an order can be paid and settles payments from the wallet, WeChat prepays and
 * Alipay, each inside one database transaction. Every path first asks payableIn, which hands
 * membership orders to MemberMoney and checks shipments' status, paid flag and fare itself.
 * Shipment payments then end in settle, which writes the payment row, marks the order paid and
 * records the bill. A WeChat payment takes two calls: openPrepay stores a pending row under a new
 * prepay id, and payPrepay later turns that row paid.
 */
#include "support/devservice/store/Payments.h"

#include "support/devservice/store/Amount.h"
#include "support/devservice/store/Bills.h"
#include "support/devservice/store/CheckCodes.h"
#include "support/devservice/store/MemberMoney.h"
#include "support/devservice/store/Orders.h"
#include "support/devservice/store/RandomText.h"
#include "support/devservice/store/Store.h"
#include "support/devservice/store/Wallets.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace devservice {

namespace {

using PaymentRefusal = Payments::Refusal;

// MemberMoney refusals with no counterpart here, including any added later, are reported as an
// unknown order.
PaymentRefusal fromMembership(MemberMoney::Refusal r) {
  switch (r) {
    case MemberMoney::Refusal::None: return PaymentRefusal::None;
    case MemberMoney::Refusal::PaidAlready: return PaymentRefusal::PaidAlready;
    case MemberMoney::Refusal::WrongAmount: return PaymentRefusal::WrongAmount;
    default: return PaymentRefusal::UnknownOrder;
  }
}

// Whether fen pays the order's fare; an order without a fare takes what is paid.
bool paysFare(const Json& order, std::int64_t fen) {
  // When the order's amount does not parse, any sum is taken; otherwise it must equal fen exactly,
  // with no tolerance.
  const std::optional<std::int64_t> fare = parseAmount(json::stringValue(order, "amount"));
  return !fare || *fare == fen;
}

// With an amount, also whether it is the order's fare (a membership's price).
PaymentRefusal payableIn(sql::Connection& c, const std::string& orderId, std::optional<std::int64_t> amount = std::nullopt) {
  // Membership orders are checked first, so a membership never reaches the shipment checks below.
  if (MemberMoney::isOrder(c, orderId)) return fromMembership(MemberMoney::payableIn(c, orderId, amount));
  const std::optional<Json> order = Orders::load(c, orderId);
  if (!order) return PaymentRefusal::UnknownOrder;
  const std::string status = json::stringValue(*order, "status");
  // Expired is checked before the paid state because "3" is not "0" and would otherwise read as
  // paid already.
  if (status == "3") return PaymentRefusal::Expired;
  // Any status other than awaiting pick-up, such as in transit "1", counts as paid already, as
  // does a "2" in isUse while the status is still "0".
  if (status != "0" || json::stringValue(*order, "isUse") == "2") return PaymentRefusal::PaidAlready;
  if (amount && !paysFare(*order, *amount)) return PaymentRefusal::WrongAmount;
  return PaymentRefusal::None;
}

// Records the payment and marks its order paid; the caller has checked that it can be.
Payments::Settled settle(sql::Connection& c, const std::string& orderId, const char* method, std::int64_t amount,
                         std::optional<std::int64_t> paymentId = std::nullopt) {
  // The same time is written as the payment's paid time and shown on the coupon card.
  const std::string now = nowText();
  // A WeChat prepay already has a pending row, which becomes paid; wallet and Alipay payments get
  // a new row with its new id.
  if (paymentId) {
    c.run("UPDATE payments SET state = 'paid', paidAt = ? WHERE id = ?", now, *paymentId);
  } else {
    c.run("INSERT INTO payments (orderId, memberId, method, amount, state, createdAt, paidAt)"
          " VALUES (?, ?, ?, ?, 'paid', ?, ?)",
          orderId, Orders::owner(c, orderId), method, amount, now, now);
    paymentId = c.lastInsertId();
  }
  const std::string day = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString();
  // The payment id is zero-padded to at least three digits: id 7 gives "007" and id 1234 stays
  // "1234", so the payment code is "Q", the eight-digit day, then that number.
  const std::string number = QStringLiteral("%1").arg(*paymentId, 3, 10, QLatin1Char('0')).toStdString();
  Orders::markPaid(c, orderId, {amountText(amount), randomText(6, kDigits), "Q" + day + number, now});
  Bills::recordPurchase(c, Orders::owner(c, orderId), orderId, "1", amount, method);
  // The order is loaded again so the caller gets it with its new status, card and step; the
  // caller's earlier checks mean it exists here.
  return {PaymentRefusal::None, *Orders::load(c, orderId)};
}

}  // namespace

const char* describe(Payments::Refusal refusal) {
  switch (refusal) {
    case PaymentRefusal::None: return "";
    case PaymentRefusal::WrongCode: return "验证码错误";
    case PaymentRefusal::UnknownOrder: return "订单不存在";
    case PaymentRefusal::PaidAlready: return "订单已支付";
    case PaymentRefusal::Expired: return "订单已失效";
    case PaymentRefusal::BalanceTooSmall: return "余额不足";
    case PaymentRefusal::UnknownPrepay: return "预支付交易不存在";
    case PaymentRefusal::WrongAmount: return "支付金额与订单金额不符";
  }
  // Reached only for a value outside the enumerators listed above.
  return "";
}

PaymentRefusal Payments::payable(const std::string& orderId) const {
  return db_.read([&](sql::Connection& c) { return payableIn(c, orderId); });
}

PaymentRefusal Payments::checkFare(const std::string& memberId, const std::string& providerId, std::int64_t amount) const {
  return db_.read([&](sql::Connection& c) {
    // Only the member's orders with this company that await pick-up and are unpaid are considered.
    const std::vector<Json> awaiting = c.rows(
        "SELECT orderId FROM orders WHERE memberId = ? AND providerId = ? AND status = '0' AND isUse <> '2'", memberId,
        providerId);
    // With no such order the answer stays UnknownOrder; otherwise it is the refusal of the last
    // order tried, unless one of them accepts the amount and ends the loop.
    PaymentRefusal found = PaymentRefusal::UnknownOrder;
    for (const Json& order : awaiting) {
      found = payableIn(c, json::stringValue(order, "orderId"), amount);
      if (found == PaymentRefusal::None) break;
    }
    return found;
  });
}

Payments::Settled Payments::fromWallet(const std::string& memberId, const std::string& orderId, std::int64_t amount,
                                       const std::string& code) {
  return db_.write([&](sql::Connection& c) -> Settled {
    // Without a member row there is no mobile number, and the code is matched against none.
    const std::optional<Json> member = c.row("SELECT mobileNo FROM members WHERE memberId = ?", memberId);
    const std::string mobileNo = member ? json::stringValue(*member, "mobileNo") : "";
    // The checks run in this order: code, ownership, payability, balance. The code is used up only
    // once the debit has succeeded, so a refused payment leaves it valid for another try.
    if (!CheckCodes::matches(c, mobileNo, CheckCodes::kPayment, code)) return {PaymentRefusal::WrongCode, {}};
    if (Orders::owner(c, orderId) != memberId) return {PaymentRefusal::UnknownOrder, {}};
    if (const PaymentRefusal r = payableIn(c, orderId, amount); r != PaymentRefusal::None) return {r, {}};
    if (!Wallets::debit(c, memberId, amount)) return {PaymentRefusal::BalanceTooSmall, {}};
    CheckCodes::use(c, mobileNo, CheckCodes::kPayment);
    return settle(c, orderId, "wallet", amount);
  });
}

Payments::Opened Payments::openPrepay(const std::string& orderId, std::int64_t amount, const std::string& appId,
                                      const std::string& partnerId) {
  return db_.write([&](sql::Connection& c) -> Opened {
    if (const PaymentRefusal r = payableIn(c, orderId, amount); r != PaymentRefusal::None) return {r, ""};
    // Shaped like WeChat's own: "wx", the time, then random hexadecimal digits.
    const std::string prepayId =
        "wx" + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + randomText(20, kHexDigits);
    // A membership order keeps its prepay with MemberMoney, not in the payments table.
    if (MemberMoney::isOrder(c, orderId)) {
      MemberMoney::openPrepayIn(c, orderId, prepayId, appId, partnerId);
      return {PaymentRefusal::None, prepayId};
    }
    c.run("INSERT INTO payments (orderId, memberId, method, amount, state, prepayId, appId, partnerId, createdAt)"
          " VALUES (?, ?, 'wechat', ?, 'pending', ?, ?, ?, ?)",
          orderId, Orders::owner(c, orderId), amount, prepayId, appId, partnerId, nowText());
    return {PaymentRefusal::None, prepayId};
  });
}

std::optional<Payments::Prepay> Payments::prepay(const std::string& prepayId) const {
  return db_.read([&](sql::Connection& c) -> std::optional<Prepay> {
    sql::Statement s = c.prepare(
        "SELECT prepayId, orderId, appId, partnerId, amount, state FROM payments WHERE prepayId = ?", prepayId);
    // The payments table is searched first; a prepay found there is never looked up among
    // memberships.
    if (s.step()) return Prepay{s.text(0), s.text(1), s.text(2), s.text(3), s.integer(4), s.text(5) == "paid"};
    const std::optional<Json> membership = MemberMoney::prepayIn(c, prepayId);
    if (!membership) return std::nullopt;
    return Prepay{prepayId, json::stringValue(*membership, "orderId"), json::stringValue(*membership, "appId"),
                  json::stringValue(*membership, "partnerId"), json::intValue(*membership, "amount"),
                  json::stringValue(*membership, "state") == "paid"};
  });
}

Payments::Settled Payments::payPrepay(const std::string& prepayId) {
  return db_.write([&](sql::Connection& c) -> Settled {
    const std::optional<Json> row = c.row("SELECT id, orderId, amount, state FROM payments WHERE prepayId = ?", prepayId);
    if (!row) {
      const std::optional<Json> membership = MemberMoney::prepayIn(c, prepayId);
      // An id found in neither the payments table nor MemberMoney was never opened.
      if (!membership) return {PaymentRefusal::UnknownPrepay, {}};
      const std::string orderId = json::stringValue(*membership, "orderId");
      if (const PaymentRefusal r = payableIn(c, orderId); r != PaymentRefusal::None) return {r, {}};
      MemberMoney::settleIn(c, orderId, "wechat");
      // A settled membership reports only its order id, not a shipment record.
      return {PaymentRefusal::None, Json{{"orderId", orderId}}};
    }
    // A prepay settled before is refused without looking at its order again.
    if ((*row)["state"] == "paid") return {PaymentRefusal::PaidAlready, {}};
    const std::string orderId = (*row)["orderId"];
    // No amount is checked here: the prepay's amount was checked against the fare when it was
    // opened.
    if (const PaymentRefusal r = payableIn(c, orderId); r != PaymentRefusal::None) return {r, {}};
    // The stored amount and row id go to settle, so the pending row becomes paid instead of a
    // second payment row being added.
    return settle(c, orderId, "wechat", std::stoll(json::stringValue(*row, "amount")),
                  std::stoll(json::stringValue(*row, "id")));
  });
}

Payments::Settled Payments::byAlipay(const std::string& orderId, std::int64_t amount) {
  return db_.write([&](sql::Connection& c) -> Settled {
    // No ownership check: any caller who names the order can settle it, as long as it is payable
    // with this amount.
    if (const PaymentRefusal r = payableIn(c, orderId, amount); r != PaymentRefusal::None) return {r, {}};
    if (MemberMoney::isOrder(c, orderId)) {
      MemberMoney::settleIn(c, orderId, "alipay");
      return {PaymentRefusal::None, Json{{"orderId", orderId}}};
    }
    return settle(c, orderId, "alipay", amount);
  });
}

}  // namespace devservice
