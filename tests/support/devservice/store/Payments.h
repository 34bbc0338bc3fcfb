#pragma once
// Payments: what members paid for their orders, from the wallet (with the
// check code sent for it), through WeChat Pay (a prepay the service opened
// first, remembering the order and the amount) or through Alipay. Each
// settlement is one transaction: the money, the payment record, the order's
// paid state (Orders::markPaid) and its bill change together or not at all.
//
// An order can be paid while it awaits pick-up ("0") and was not paid
// before, and only with its fare (its "amount"), which paying never
// changes; an expired order ("3") cannot be paid. A membership order
// (MemberMoney.h) goes the same road through WeChat Pay and Alipay, for its
// price: paying it settles the membership instead of a shipment.
#include "support/devservice/store/Database.h"

#include <cstdint>
#include <optional>
#include <string>

namespace devservice {

class Payments {
 public:
  enum class Refusal { None, WrongCode, UnknownOrder, PaidAlready, Expired, BalanceTooSmall, UnknownPrepay, WrongAmount };

  struct Settled {
    Refusal refusal = Refusal::None;
    Json order;  // the order record once paid
    explicit operator bool() const { return refusal == Refusal::None; }
  };

  struct Prepay {
    std::string prepayId;
    std::string orderId;
    std::string appId;
    std::string partnerId;
    std::int64_t amount = 0;  // fen
    bool paid = false;
  };

  explicit Payments(sql::Database& db) : db_(db) {}

  // Whether the order can be paid now (Refusal::None) or why not.
  Refusal payable(const std::string& orderId) const;
  // The check before any payment, which names no order: whether fen is the
  // fare of one of the member's orders with the company awaiting payment
  // (None), WrongAmount when it is none of their fares, UnknownOrder when
  // none awaits payment.
  Refusal checkFare(const std::string& memberId, const std::string& providerId, std::int64_t fen) const;

  // Pays the member's order from the wallet when code is the member's
  // pending payment code; the code is used up by a payment that went through.
  Settled fromWallet(const std::string& memberId, const std::string& orderId, std::int64_t amount,
                     const std::string& code);

  // Opens a WeChat Pay prepay for the order: its prepay id, or the refusal.
  struct Opened {
    Refusal refusal = Refusal::None;
    std::string prepayId;
  };
  Opened openPrepay(const std::string& orderId, std::int64_t amount, const std::string& appId,
                    const std::string& partnerId);
  std::optional<Prepay> prepay(const std::string& prepayId) const;
  // Settles an open prepay: its order is paid with the prepay's amount.
  Settled payPrepay(const std::string& prepayId);

  // Settles an Alipay payment of the order (whoever's it is).
  Settled byAlipay(const std::string& orderId, std::int64_t amount);

 private:
  sql::Database& db_;
};

// What a member is told about a refusal ("余额不足", ...); "" for None.
const char* describe(Payments::Refusal refusal);

}  // namespace devservice
