#pragma once
// The member's money movements as bills, the referral chains behind share
// cash-backs, WeChat bindings for withdrawal, withdrawals and bank cards.
//
// A bill reads back as the service sends it: every value text, amounts in
// yuan with two decimals. Kinds (`tradeType`): 1 shipment order, 2
// membership, 3 withdrawal, 4 order cash-back, 5 share cash-back, 6 refund of
// an order, 7 refund of a membership; the list's filter 6 takes both refunds.
// `expensesType` 0 is money in, 1 money out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/devservice/store/Database.h"

namespace devservice {

class Bills {
 public:
  static constexpr int kPageSize = 10;
  // Withdrawals a member may make in one day, and the most one may take.
  static constexpr int kWithdrawalsPerDay = 3;
  static constexpr std::int64_t kLargestWithdrawal = 500000;

  explicit Bills(sql::Database& db) : db_(db) {}

  struct Page {
    int pageIndex = 1;
    int pageTotal = 0;
    std::vector<Json> list;
  };
  // One page (from 1) of the member's bills, newest first, of one filter
  // value ("" all, "1" to "6").
  Page page(const std::string& memberId, int pageNum, const std::string& searchCondition) const;
  // A bill's detail, by its order number.
  std::optional<Json> detail(const std::string& memberId, const std::string& orderId) const;
  // The referral chain of a partner of the member ({RelationType, RegeditDate,
  // ImgUrl, MemberName, IsVL} per level); empty when the partner is unknown.
  std::vector<Json> chain(const std::string& memberId, const std::string& partnerId) const;

  // WeChat binding: the bound nickname, or nullopt when the member has none.
  std::optional<std::string> boundNickName(const std::string& memberId) const;
  void bind(const std::string& memberId, const std::string& openid, const std::string& nickName);
  // Withdrawals left today.
  int withdrawalsLeft(const std::string& memberId) const;
  // The largest withdrawal now: the balance, at most kLargestWithdrawal.
  std::int64_t largestWithdrawal(const std::string& memberId) const;

  enum class Refusal { None, NotBound, NoneLeft, TooLarge, Balance, Code };
  // Checks a withdrawal of fen (and, with a code, performs it: the wallet is
  // debited and a withdrawal bill written, in one transaction; the code of
  // mobileNo for a withdrawal is used up).
  Refusal checkWithdrawal(const std::string& memberId, std::int64_t fen) const;
  Refusal withdraw(const std::string& memberId, std::int64_t fen, const std::string& mobileNo, const std::string& code);
  static const char* describe(Refusal refusal);

  // Binds a bank card when the code of mobileNo for type "4" matches; only
  // the last four digits are kept. False, and nothing kept, otherwise.
  bool bindCard(const std::string& memberId, const std::string& cardNo, const std::string& name,
                const std::string& mobileNo, const std::string& code);
  // The member's cards as {"cardTail", "name"}.
  std::vector<Json> cards(const std::string& memberId) const;

  // The migration step: the tables and the sample member's bills and chains.
  static void createTables(sql::Connection& c);

  // Inside a transaction already open:
  // The bill of a paid purchase: a shipment order (tradeType "1") or a
  // membership ("2"), of fen, paid by method ("wallet", "wechat", "alipay"),
  // under the order's own number.
  static void recordPurchase(sql::Connection& c, const std::string& memberId, const std::string& orderId,
                             const char* tradeType, std::int64_t fen, const std::string& method);
  // A new share cash-back of fen from one of the member's partners, added to
  // the wallet; its bill as the list shows it.
  static Json creditShareReward(sql::Connection& c, const std::string& memberId, std::int64_t fen);

 private:
  sql::Database& db_;
};

}  // namespace devservice
