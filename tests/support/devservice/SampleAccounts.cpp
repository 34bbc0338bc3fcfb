/*
 * Answers the sample service's account operations, chosen by the request's businessType:
 * registration, password recovery and change, profile fields, sign-out, feedback, service
 * information, and WeChat or QQ sign-in. Each handler checks the request's fields first and
 * answers a failure Reply in the service's wording. It then hands the change to Accounts, which
 * works over the store's database, and reads the member record back from the Store where one is
 * returned. Codes it does not know yield nullopt, so that handlerOver can chain it with an earlier
 * handler.
 */
#include "support/devservice/SampleAccounts.h"

#include "support/devservice/RequestFields.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/store/Store.h"

namespace devservice {

namespace {

// The application asks for 6 to 18 characters; the service holds to it too.
bool acceptablePassword(const std::string& password) {
  // Counts UTF-16 code units through QString rather than bytes, so six Chinese characters pass
  // even though they take eighteen bytes.
  const std::size_t n = QString::fromStdString(password).size();
  return n >= 6 && n <= 18;
}

Reply answerFor(Accounts::Refusal refusal, Json payload = nullptr) {
  if (refusal != Accounts::Refusal::None) return Reply::failure(describe(refusal));
  // A null payload means Result 1 with no Data at all.
  return payload.is_null() ? Reply::success() : Reply::success(payload);
}

}  // namespace

// store_ is a reference, so the Store must outlive this object.
SampleAccounts::SampleAccounts(Store& store) : store_(store), accounts_(store.database()) {}

std::optional<Reply> SampleAccounts::answer(const Json& op) {
  const std::string code = text(op, "businessType");
  if (code == "1001") return registerMember(op);
  if (code == "1003") return recoverPassword(op);
  if (code == "1004") return setField(op, "imgUrl", "imgUrl");
  if (code == "1005") return setField(op, "memberName", "memberName");
  if (code == "1006") return setField(op, "sex", "sex");
  if (code == "1007") return changePassword(op);
  if (code == "1009") return signOut(op);
  if (code == "1051") return feedback(op);
  if (code == "1011") return Reply::success(accounts_.serviceInfo());
  // Code 1002 is handled here only for WeChat or QQ sign-in; any other landType falls through to
  // nullopt.
  if (code == "1002" && (text(op, "landType") == Accounts::kWeChat || text(op, "landType") == Accounts::kQQ))
    return boundSignIn(op);
  return std::nullopt;
}

Handler SampleAccounts::handlerOver(Handler previous) {
  // The lambda captures this, so this object must outlive the chained handler.
  return chainHandlers([this](const Json& op) { return answer(op); }, std::move(previous));
}

Reply SampleAccounts::registerMember(const Json& op) {
  const std::string mobileNo = text(op, "mobileNo");
  if (!isMobileNumber(mobileNo)) return Reply::failure("请输入正确的手机号");
  if (!acceptablePassword(text(op, "password"))) return Reply::failure("请输入6-18位密码");
  // Starts as a plain mobile registration, with the platform and open id empty.
  Accounts::Registration r{mobileNo, text(op, "password"), text(op, "checkCode"), {}, {}};
  const std::string regeditType = text(op, "regeditType");
  // regeditType 1 binds a WeChat open id and 2 a QQ one; any other value keeps the plain
  // registration.
  if (regeditType == "1") r = {mobileNo, r.password, r.checkCode, Accounts::kWeChat, text(op, "openId_wx")};
  else if (regeditType == "2") r = {mobileNo, r.password, r.checkCode, Accounts::kQQ, text(op, "openId_qq")};
  // A third-party registration without its open id is refused before Accounts is asked.
  if (!r.platform.empty() && r.openId.empty()) return Reply::failure("缺少第三方账号");
  const Accounts::Registered made = accounts_.registerMember(r);
  if (made.refusal != Accounts::Refusal::None) return Reply::failure(describe(made.refusal));
  // A record that cannot be read back is answered as an empty object rather than as a failure.
  return Reply::success(store_.members().record(made.memberId).value_or(Json::object()));
}

Reply SampleAccounts::recoverPassword(const Json& op) {
  if (!acceptablePassword(text(op, "password"))) return Reply::failure("请输入6-18位密码");
  return answerFor(accounts_.recoverPassword(text(op, "mobileNo"), text(op, "password"), text(op, "checkCode")));
}

Reply SampleAccounts::setField(const Json& op, const char* key, const char* column) {
  // Any Reply that refuseUnlessMember gives is returned as is, before the field is read.
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::string value = text(op, key);
  // Only "1" and "2" are accepted for sex, and an empty name is refused; the other columns take
  // any value.
  if (std::string(column) == "sex" && value != "1" && value != "2") return Reply::failure("性别不正确");
  if (std::string(column) == "memberName" && value.empty()) return Reply::failure("昵称太短");
  return answerFor(accounts_.setField(text(op, "memberId"), column, value));
}

Reply SampleAccounts::changePassword(const Json& op) {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  // The service's own spelling of the two keys.
  if (QString::fromStdString(text(op, "newPaw")).size() < 6) return Reply::failure("密码最短6位");
  return answerFor(accounts_.changePassword(text(op, "memberId"), text(op, "oldPaw"), text(op, "newPaw")));
}

// Nothing is kept per session, so signing out always succeeds.
Reply SampleAccounts::signOut(const Json&) const { return Reply::success(); }

Reply SampleAccounts::feedback(const Json& op) {
  const std::string opinion = text(op, "opinionContent");
  if (opinion.empty()) return Reply::failure("请输入您想对我们说的话");
  // memberId is passed on as given, even when it is empty.
  accounts_.keepFeedback(text(op, "memberId"), opinion);
  return Reply::success();
}

// An account bound to a member signs in as that member; one bound to none is
// answered with IsBinding 0, and registration binds it.
Reply SampleAccounts::boundSignIn(const Json& op) const {
  // Reads the lowercase openid key, unlike the openId_wx and openId_qq keys that registration
  // reads.
  const std::string openId = text(op, "openid");
  if (openId.empty()) return Reply::failure("授权失败");
  std::string memberId = accounts_.boundMember(text(op, "landType"), openId);
  // When no binding is stored, kBoundOpenId still signs in as the sample member.
  if (memberId.empty() && openId == kBoundOpenId) memberId = SampleRoad::kMemberId;
  if (memberId.empty()) return Reply::success(Json{{"IsBinding", 0}});
  Json record = store_.members().record(memberId).value_or(Json::object());
  // The record read back is marked as bound; a missing record becomes an object holding only
  // IsBinding 1.
  record["IsBinding"] = 1;
  return Reply::success(record);
}

}  // namespace devservice
