/*
 * Answers the bills and withdrawal operations by businessType and returns nullopt for any other,
 * so the handler it is chained over can take them. Every operation first passes
 * refuseUnlessMember. Field checks happen here: the filter kind, the amount, the WeChat open id,
 * the card number, the identity number and the presence of a check code. The Bills store does the
 * paging, the referral chain, the withdrawal and the bindings. mobileOf supplies the member's
 * stored mobile number, the one check codes are matched against.
 */
#include "support/devservice/SampleBills.h"

#include "support/devservice/RequestFields.h"
#include "support/devservice/SamplePayments.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/store/Amount.h"
#include "support/devservice/store/CheckCodes.h"
#include "support/devservice/store/Store.h"

namespace devservice {

namespace {

// True only for a non-empty string made entirely of ASCII digits, so an empty card number fails
// the card check below.
bool allDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// 18 characters: 17 digits and a digit or X.
bool isIdentityNumber(const std::string& s) {
  // Example: "11010519491231002X" passes, with 17 digits and then X, and a lower-case x is
  // accepted too. A 17-character string, or a letter anywhere in the first 17, fails.
  return s.size() == 18 && allDigits(s.substr(0, 17)) &&
         (std::isdigit(static_cast<unsigned char>(s[17])) || s[17] == 'X' || s[17] == 'x');
}

}  // namespace

// bills_ works on the store's database; store_ is kept for the member checks, mobile numbers and
// check codes.
SampleBills::SampleBills(Store& store) : store_(store), bills_(store.database()) {}

// An unknown businessType gives nullopt, which is what lets the chained handler built by
// handlerOver pass the operation on.
std::optional<Reply> SampleBills::answer(const Json& op) {
  const std::string code = text(op, "businessType");
  if (code == "1041") return page(op);
  if (code == "1042") return detail(op);
  if (code == "1043") return chain(op);
  if (code == "1062") return bindWeChat(op);
  if (code == "1059") return precheck(op);
  if (code == "1058") return withdraw(op);
  if (code == "1044") return bindCard(op);
  return std::nullopt;
}

Handler SampleBills::handlerOver(Handler previous) {
  // The returned handler captures this, so this SampleBills must outlive every copy of it.
  return chainHandlers([this](const Json& op) { return answer(op); }, std::move(previous));
}

std::string SampleBills::mobileOf(const std::string& memberId) const {
  const std::optional<Json> member = store_.members().record(memberId);
  // Gives an empty string when the store has no record of the member.
  return member ? json::stringValue(*member, "mobileNo") : std::string();
}

Reply SampleBills::page(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::string kind = text(op, "searchCondition");
  // searchCondition is optional: empty means every kind; otherwise it must be exactly one
  // character from '1' to '6', so "7" or "12" fail before the store is read.
  if (!kind.empty() && (kind.size() != 1 || kind[0] < '1' || kind[0] > '6')) return Reply::failure("筛选条件不正确");
  // pageNum defaults to 1 when missing. The page's rows are copied into a fresh array and its
  // index and total are sent as strings.
  const Bills::Page p = bills_.page(text(op, "memberId"), static_cast<int>(json::intValue(op, "pageNum", 1)), kind);
  Json list = Json::array();
  for (const Json& row : p.list) list.push_back(row);
  return Reply::success(
      Json{{"pageIndex", std::to_string(p.pageIndex)}, {"pageTotal", std::to_string(p.pageTotal)}, {"list", list}});
}

Reply SampleBills::detail(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  // Bills::detail is given the member together with the order id; its nullopt becomes the
  // not-found failure.
  const std::optional<Json> bill = bills_.detail(text(op, "memberId"), text(op, "orderId"));
  if (!bill) return Reply::failure("账单不存在");
  return Reply::success(*bill);
}

std::optional<Reply> SampleBills::chain(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  Json levels = Json::array();
  // The levels Bills::chain yields are copied into the reply array in their order.
  for (const Json& level : bills_.chain(text(op, "memberId"), text(op, "partnerId"))) levels.push_back(level);
  // A partner the bills do not know may be one of share-to-earn's: let it answer.
  if (levels.empty()) return std::nullopt;
  return Reply::success(levels);
}

Reply SampleBills::bindWeChat(const Json& op) {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::string memberId = text(op, "memberId"), openid = text(op, "wxgOpenId");
  // The open id and then the check code must both be non-empty before any database work is done.
  if (openid.empty()) return Reply::failure("微信授权失败，请重新授权");
  const std::string code = text(op, "checkCode");
  if (code.empty()) return Reply::failure("请输入验证码");
  const std::string mobileNo = mobileOf(memberId);  // read before the write takes the connection
  // The match and the use run inside one write, so a code is marked used only when it matched; the
  // lambda's bool comes back as matched.
  const bool matched = store_.database().write([&](sql::Connection& c) {
    if (!CheckCodes::matches(c, mobileNo, CheckCodes::kWithdrawal, code)) return false;
    CheckCodes::use(c, mobileNo, CheckCodes::kWithdrawal);
    return true;
  });
  if (!matched) return Reply::failure("验证码错误");
  // The binding is written only after the code has been used, with kNickName as the bound
  // account's nickname.
  bills_.bind(memberId, openid, kNickName);
  return Reply::success();
}

Reply SampleBills::precheck(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  // parseAmount gives the amount in fen, hundredths of a yuan. It gives nullopt for text that is
  // not a valid amount, which is answered with the shared kWrongAmount.
  const std::optional<std::int64_t> fen = parseAmount(text(op, "amount"));
  if (!fen) return Reply::failure(SamplePayments::kWrongAmount);
  // Only a check; nothing moves. Any refusal other than None becomes its text through
  // Bills::describe.
  const Bills::Refusal refusal = bills_.checkWithdrawal(text(op, "memberId"), *fen);
  return refusal == Bills::Refusal::None ? Reply::success() : Reply::failure(Bills::describe(refusal));
}

Reply SampleBills::withdraw(const Json& op) {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::optional<std::int64_t> fen = parseAmount(text(op, "amount"));
  if (!fen) return Reply::failure(SamplePayments::kWrongAmount);
  const std::string memberId = text(op, "memberId");
  // The key is spelled so by the application; the code goes to the member's own number.
  if (text(op, "moblieNo") != mobileOf(memberId)) return Reply::failure("手机号与账户不符");
  // Bills::withdraw receives the stored mobile number along with the sent check code. A None
  // refusal means the balance moved and a bill was written.
  const Bills::Refusal refusal = bills_.withdraw(memberId, *fen, mobileOf(memberId), text(op, "checkCode"));
  return refusal == Bills::Refusal::None ? Reply::success() : Reply::failure(Bills::describe(refusal));
}

Reply SampleBills::bindCard(const Json& op) {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  // The keys are spelled so by the application.
  const std::string cardNo = text(op, "blankCardNo"), name = text(op, "name"), identity = text(op, "identityCdoe"),
                    mobileNo = text(op, "mobileNo"), code = text(op, "checkCode");
  // A card number must be 12 to 19 digits: 16 digits pass, while 11 digits or one containing a
  // space fail.
  if (!allDigits(cardNo) || cardNo.size() < 12 || cardNo.size() > 19) return Reply::failure("请输入正确的银行卡号");
  if (name.empty()) return Reply::failure("请输入持卡人姓名");
  if (!isIdentityNumber(identity)) return Reply::failure("请输入正确的身份证号");
  if (code.empty()) return Reply::failure("请输入验证码");
  // Any false from Bills::bindCard is answered as a wrong check code.
  if (!bills_.bindCard(text(op, "memberId"), cardNo, name, mobileNo, code)) return Reply::failure("验证码错误");
  return Reply::success();
}

}  // namespace devservice
