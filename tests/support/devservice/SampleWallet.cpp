/*
 * Answers wallet, membership and payment-code operations by dispatching on businessType, and each
 * handler refuses unless memberId names a member. Balances, bank cards, withdrawal accounts,
 * membership state, orders and payment codes come from a MemberMoney built over the store's
 * database. The withdrawal allowance also reads the store's wallet balance. Amounts are integers,
 * turned into text by amountText. payMembership answers only for membership orders, so any other
 * 1054 falls through handlerOver to the previous handler.
 */
#include "support/devservice/SampleWallet.h"

#include <algorithm>

#include "support/devservice/RequestFields.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/store/Amount.h"
#include "support/devservice/store/SampleCompanies.h"
#include "support/devservice/store/Store.h"


namespace devservice {

namespace {

constexpr const char* kFeatures[] = {"功能所有权使用", "Velko快件全场8.5折省了又省", "购买Velko会员，VIP身份尊享"};

}  // namespace

SampleWallet::SampleWallet(Store& store) : store_(store), money_(store.database()) {}

std::optional<Reply> SampleWallet::answer(const Json& op) {
  const std::string code = text(op, "businessType");
  // payMembership returns an optional, so a 1054 it declines becomes nullopt here and the chain
  // moves on.
  if (code == "1039") return summary(op);
  if (code == "1045") return bankCards(op);
  if (code == "1057") return withdrawal(op);
  if (code == "1050") return membership(op);
  if (code == "1035") return openMembership(op);
  if (code == "1054") return payMembership(op);
  if (code == "1040") return payCodes(op);
  if (code == "1033") return payWithCode(op);
  return std::nullopt;
}

Handler SampleWallet::handlerOver(Handler previous) {
  return chainHandlers([this](const Json& op) { return answer(op); }, std::move(previous));
}

Reply SampleWallet::summary(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const MemberMoney::Summary s = money_.summary(text(op, "memberId"));
  // The summary is wrapped in a one-element array instead of being sent as a bare object.
  return Reply::success(Json::array({Json{{"balanceTotal", amountText(s.balance)},
                                          {"incomeAmount", amountText(s.income)},
                                          {"expenseAmount", amountText(s.expense)}}}));
}

Reply SampleWallet::bankCards(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  Json cards = Json::array();
  // With no cards, the reply is success with an empty array.
  for (const Json& card : money_.bankCards(text(op, "memberId"))) cards.push_back(card);
  return Reply::success(cards);
}

Reply SampleWallet::withdrawal(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::optional<Json> account = money_.withdrawalAccount(text(op, "memberId"));
  // Without a withdrawal account, the reply says unbound and leaves out the allowance fields
  // entirely.
  if (!account) return Reply::success(Json{{"isBindWxg", "0"}, {"isTakeNum", "0"}});
  // isTakeNum turns "1" once this month's withdrawals reach takeNum. TakeNum shows what is left
  // and never goes negative: a limit of 3 with 5 taken gives 0.
  const long long limit = json::intValue(*account, "takeNum");
  const long long taken = json::intValue(*account, "takenThisMonth");
  return Reply::success(Json{{"isBindWxg", "1"},
                             {"isTakeNum", taken >= limit ? "1" : "0"},
                             // A withdrawal takes at most the balance, so the allowance says so.
                             {"TakeAmount", amountText(std::min(json::intValue(*account, "takeAmount"),
                                                                static_cast<long long>(store_.wallets().balance(text(op, "memberId")))))},
                             {"TakeNum", std::to_string(std::max(0LL, limit - taken))},
                             {"nickName", json::stringValue(*account, "nickName")}});
}

Reply SampleWallet::membership(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const MemberMoney::Status s = money_.status(text(op, "memberId"));
  Json list = Json::array();
  for (const char* feature : kFeatures) list.push_back(Json{{"content", feature}});
  // expires shows the end date only in state 2; any other state shows the term length.
  return Reply::success(Json{{"memberState", std::to_string(s.state)},
                             {"price", amountText(MemberMoney::kPrice)},
                             {"expires", s.state == 2 ? s.ends : MemberMoney::kTerm},
                             {"surplusDays", std::to_string(s.daysLeft)},
                             {"buyDate", s.buyDate},
                             {"list", list}});
}

Reply SampleWallet::openMembership(const Json& op) {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const MemberMoney::Opened opened = money_.openOrder(text(op, "memberId"), text(op, "shareCode"));
  // describe() turns any refusal into the failure text. On success, the new orderId is what a
  // later 1054 pays.
  if (opened.refusal != MemberMoney::Refusal::None) return Reply::failure(describe(opened.refusal));
  return Reply::success(Json{{"orderId", opened.orderId},
                             {"price", amountText(MemberMoney::kPrice)},
                             {"payTitle", std::string("Velko会员（") + MemberMoney::kTerm + "）"}});
}

std::optional<Reply> SampleWallet::payMembership(const Json& op) {
  // This check comes before the member check, so a non-membership 1054 is passed on untouched even
  // when its memberId is unknown.
  if (!money_.isMembershipOrder(text(op, "orderId"))) return std::nullopt;  // an order's payment
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::optional<std::int64_t> amount = parseAmount(text(op, "amount"));
  // Text that parseAmount cannot read is refused here, before the wallet is touched.
  if (!amount) return Reply::failure("请输入正确的金额");
  const MemberMoney::Refusal r =
      money_.payFromWallet(text(op, "memberId"), text(op, "orderId"), *amount, text(op, "cheakCode"));
  return r == MemberMoney::Refusal::None ? Reply::success(Json{{"orderId", text(op, "orderId")}})
                                         : Reply::failure(describe(r));
}

Reply SampleWallet::payCodes(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  // pageNum selects the page here, not pageIndex. A missing value or one below 1 gives 1, and
  // MemberMoney works out the offset itself.
  const std::int64_t page = std::max(1LL, json::readInt(op, "pageNum").value_or(1));
  const MemberMoney::Page found = money_.payCodes(text(op, "memberId"), text(op, "search"), page);
  Json list = Json::array();
  // row is taken by value, so providerId can be swapped for its color without changing found.
  for (Json row : found.rows) {
    row["providerColor"] = sample::providerColor(json::stringValue(row, "providerId"));
    row.erase("providerId");
    list.push_back(std::move(row));
  }
  // Ceiling division by the pay-code page size. In this reply pageIndex and pageTotal are sent as
  // strings.
  const std::int64_t pages = (found.total + MemberMoney::kPayCodePageSize - 1) / MemberMoney::kPayCodePageSize;
  return Reply::success(Json{{"pageIndex", std::to_string(page)}, {"pageTotal", std::to_string(pages)}, {"list", list}});
}

Reply SampleWallet::payWithCode(const Json& op) {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const MemberMoney::Paid paid = money_.payWithCode(text(op, "memberId"), text(op, "orderId"), text(op, "payCode"));
  if (paid.refusal != MemberMoney::Refusal::None) return Reply::failure(describe(paid.refusal));
  // The reply's values are read from the paid order, not echoed from the request.
  return Reply::success(Json{{"orderId", json::stringValue(paid.order, "orderId")},
                             {"payCode", json::stringValue(paid.order, "payCode")},
                             {"amount", json::stringValue(paid.order, "amount")}});
}

}  // namespace devservice
