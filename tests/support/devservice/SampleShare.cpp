/*
 * Answers the share-to-earn operations by dispatching on businessType, and refuses each
 * member-specific one unless its memberId names a member of the store. Member records come from
 * the Store. Partners, rewards, invitation codes and referral chains come from a Referrals object
 * that the constructor builds over the store's database. The teaser needs no member and is
 * answered from fixed texts. handlerOver wraps answer() so that an operation it declines goes to
 * the previous handler, or yields nullopt when there is none.
 */
#include "support/devservice/SampleShare.h"

#include "support/devservice/RequestFields.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/store/Amount.h"
#include "support/devservice/store/Store.h"

#include <algorithm>

namespace devservice {

namespace {

// Exactly six characters, each an uppercase ASCII letter or a digit: "AB12CD" passes, while
// "ab12cd" and "AB12C" fail.
bool wellFormedCode(const std::string& code) {
  return code.size() == 6 &&
         std::all_of(code.begin(), code.end(), [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'); });
}

Reply teaser() {
  return Reply::success(Json{{"ShareMoneyOne", "邀请好友注册Velko，每成功邀请一位好友立得5元返现"},
                             {"ShareMoneyTwo", "好友寄件成功，您还能获得最多三级的返现奖励"},
                             {"ShareMoneyThree", "开通Velko会员，即可开启分享赚钱"}});
}

}  // namespace

SampleShare::SampleShare(Store& store) : store_(store), referrals_(store.database()) {}

std::optional<Reply> SampleShare::answer(const Json& op) {
  const std::string code = text(op, "businessType");
  if (code == "1012") return summary(op);
  if (code == "1008") return setCode(op);
  if (code == "1063") return teaser();
  if (code == "1038") return partners(op);
  if (code == "1043") return chain(op);
  return std::nullopt;
}

Handler SampleShare::handlerOver(Handler previous) {
  // previous is moved into the closure, so the returned handler owns it. An empty previous makes
  // declined operations yield nullopt.
  return [this, previous = std::move(previous)](const Json& op) -> std::optional<Reply> {
    if (std::optional<Reply> reply = answer(op)) return reply;
    return previous ? previous(op) : std::nullopt;
  };
}

Reply SampleShare::summary(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::string memberId = text(op, "memberId");
  // A missing record falls back to an empty object, giving an empty shareNo instead of an error.
  const Json member = store_.members().record(memberId).value_or(Json::object());
  // The URL fields carry a literal {baseUrl} placeholder; nothing here substitutes it.
  return Reply::success(Json{{"buddyTotal", std::to_string(referrals_.partnerCount(memberId))},
                             {"amuonts", amountText(referrals_.reward(memberId))},
                             {"cashBack", kCashBack},
                             {"shareNo", text(member, "shareNo")},
                             {"shareWebUrl", "{baseUrl}/Frontweb/shareInvite"},
                             {"shareTitle", "Velko寄快递，会员专享折扣"},
                             {"shareDescribe", "我在用Velko寄快递，上门取件还便宜，注册就能用！"},
                             {"shareImage", "{baseUrl}/static/avatar-small.jpeg"}});
}

Reply SampleShare::setCode(const Json& op) {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::string memberId = text(op, "memberId");
  const std::string code = text(op, "shareNo");
  // Format is checked before uniqueness, so a malformed code never reaches the referral lookup.
  if (!wellFormedCode(code)) return Reply::failure(kMalformedCode);
  if (referrals_.codeTaken(memberId, code)) return Reply::failure(kTakenCode);
  referrals_.setShareNo(memberId, code);
  return Reply::success();
}

Reply SampleShare::partners(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  // pageIndex defaults to 1 and is raised to 1 when lower. Page 2 asks Referrals for rows from
  // offset 10.
  const long long pageIndex = std::max<long long>(1, json::intValue(op, "pageIndex", 1));
  const Referrals::Page found =
      referrals_.partners(text(op, "memberId"), (pageIndex - 1) * kPartnerPageSize, kPartnerPageSize);
  // Zero partners give pageTotal 0, and 11 give 2.
  const long long pageTotal = (found.total + kPartnerPageSize - 1) / kPartnerPageSize;
  return Reply::success(Json{{"pageIndex", pageIndex}, {"pageTotal", pageTotal}, {"list", found.rows}});
}

Reply SampleShare::chain(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::optional<std::vector<Json>> levels = referrals_.chain(text(op, "memberId"), text(op, "partnerId"));
  // nullopt from Referrals means partnerId is not in this member's chain. Otherwise the levels are
  // returned as one JSON array.
  if (!levels) return Reply::failure(kNotYourPartner);
  return Reply::success(Json(*levels));
}

}  // namespace devservice
