#pragma once
// What the wallet screen, the membership and the payment codes keep for a
// member: a paid membership (bought on a day, ending on another), the orders
// that buy it, bound bank cards, the WeChat account withdrawals go to with
// its limits, and payment codes, each tied to one of the member's shipment
// orders. Amounts are whole fen (Amount.h).
//
// A membership order is paid once; paying it (from the wallet with the
// payment check code, or through WeChat Pay or Alipay) makes the member a
// paying member ("isVL" "2") for a year from today, or from the end of a
// membership still running, and writes its bill. Paying an
// order with a payment code puts the order in transit with the code as its
// pay code and uses the code up.
#include "support/devservice/store/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devservice {

class MemberMoney {
 public:
  // Price and term of a membership.
  static constexpr std::int64_t kPrice = 9900;
  static constexpr const char* kTerm = "12个月";
  static constexpr int kPayCodePageSize = 10;

  enum class Refusal { None, NoCode, UnknownCode, OwnCode, MemberAlready, UnknownOrder, PaidAlready, WrongCode,
                       WrongAmount, BalanceTooSmall, CodeUsed, NotPayable };

  explicit MemberMoney(sql::Database& db) : db_(db) {}

  // Creates the tables and the sample member's rows (a migration step).
  static void createTables(sql::Connection& c);

  // 1 never a member, 2 a member today, 3 the membership has ended.
  struct Status {
    int state = 1;
    std::string buyDate, ends;  // "yyyy-MM-dd"; empty when never a member
    std::int64_t daysLeft = 0;
  };
  Status status(const std::string& memberId) const;

  // A new membership order; an inviter's code (another member's) is needed for a first membership.
  struct Opened {
    Refusal refusal = Refusal::None;
    std::string orderId;
  };
  Opened openOrder(const std::string& memberId, const std::string& shareCode);
  bool isMembershipOrder(const std::string& orderId) const;
  // Pays the member's membership order from the wallet with the payment check code.
  Refusal payFromWallet(const std::string& memberId, const std::string& orderId, std::int64_t amount,
                        const std::string& code);

  // Inside a transaction already open, for the payment road (Payments.h),
  // which settles membership orders paid through WeChat Pay or Alipay:
  static bool isOrder(sql::Connection& c, const std::string& orderId);
  // Whether the membership order can be paid (with `amount` fen, when given).
  static Refusal payableIn(sql::Connection& c, const std::string& orderId,
                           std::optional<std::int64_t> amount = std::nullopt);
  // Marks it paid by `method`: the membership starts or grows by a year and
  // the member becomes a paying member. The caller checked payableIn.
  static void settleIn(sql::Connection& c, const std::string& orderId, const char* method);
  // A WeChat Pay prepay opened for the order, and the order of a prepay id
  // ({orderId, appId, partnerId, amount, state}).
  static void openPrepayIn(sql::Connection& c, const std::string& orderId, const std::string& prepayId,
                           const std::string& appId, const std::string& partnerId);
  static std::optional<Json> prepayIn(sql::Connection& c, const std::string& prepayId);

  // The wallet summary: balance, all that came in, all that went out.
  struct Summary {
    std::int64_t balance = 0, income = 0, expense = 0;
  };
  Summary summary(const std::string& memberId) const;
  std::vector<Json> bankCards(const std::string& memberId) const;
  // The bound WeChat account ({nickName, takeAmount, takeNum, takenThisMonth}); nullopt when none is bound.
  std::optional<Json> withdrawalAccount(const std::string& memberId) const;

  // One page (from 1) of the member's payment codes whose number, order or
  // company holds `search`, newest first, as the list shows them.
  struct Page {
    std::vector<Json> rows;
    std::int64_t total = 0;  // codes on every page
  };
  Page payCodes(const std::string& memberId, const std::string& search, std::int64_t page) const;
  // Pays the order with the member's code; the order record once paid.
  struct Paid {
    Refusal refusal = Refusal::None;
    Json order;
  };
  Paid payWithCode(const std::string& memberId, const std::string& orderId, const std::string& couponId);

 private:
  sql::Database& db_;
};

// What a member is told about a refusal; "" for None.
const char* describe(MemberMoney::Refusal refusal);

}  // namespace devservice
