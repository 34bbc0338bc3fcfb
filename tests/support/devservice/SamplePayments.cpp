/*
 * Answers the wallet and payment operations by businessType and passes the others down the handler
 * chain. The balance, the amount check and the wallet payment need a signed-in member; sending a
 * code and the WeChat prepay do not. The store's Payments does the fare check, the wallet payment
 * and opening a prepay. This class checks amounts, asks the road which providers exist, and signs
 * the WeChat fields with the API key from PaySettings.
 */
#include "support/devservice/SamplePayments.h"

#include "support/devservice/PaySignatures.h"
#include "support/devservice/RequestFields.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/store/Amount.h"
#include "support/devservice/store/RandomText.h"
#include "support/devservice/store/Store.h"

#include <QDateTime>

#include <map>

namespace devservice {

SamplePayments::SamplePayments(Store& store, const SampleRoad& road, PaySettings settings)
    : store_(store), road_(road), settings_(std::move(settings)) {}

std::optional<Reply> SamplePayments::answer(const Json& op) {
  const std::string code = text(op, "businessType");
  if (code == "1034") return balance(op);
  if (code == "1013") return sendCode(op);
  if (code == "1060") return checkAmount(op);
  if (code == "1054") return payFromWallet(op);
  if (code == "1037") return wechatPrepay(op);
  return std::nullopt;
}

Handler SamplePayments::handlerOver(Handler previous) {
  return chainHandlers([this](const Json& op) { return answer(op); }, std::move(previous));
}

Reply SamplePayments::balance(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  // The balance is held in fen, and amountText turns it into the reply's text.
  return Reply::success(Json{{"balanceTotal", amountText(store_.wallets().balance(text(op, "memberId")))}});
}

Reply SamplePayments::sendCode(const Json& op) {
  const std::string mobileNo = text(op, "mobileNo");
  if (!isMobileNumber(mobileNo)) return Reply::failure("请输入正确的手机号");
  if (text(op, "type").empty()) return Reply::failure("验证码类型不正确");
  // An empty configured code means no code can be issued at all.
  if (settings_.checkCode.empty()) return Reply::failure("短信服务暂不可用");
  // No SMS is sent: the configured check code is issued for the mobile number and type, and it is
  // the one the client must enter.
  store_.checkCodes().issue(mobileNo, text(op, "type"), settings_.checkCode);
  return Reply::success();
}

Reply SamplePayments::checkAmount(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::optional<std::int64_t> amount = parseAmount(text(op, "amount"));
  if (!amount) return Reply::failure(kWrongAmount);
  // providerType must be one the road knows before Payments::checkFare compares the amount with
  // the member's fares for it.
  if (!road_.knowsProvider(text(op, "providerType"))) return Reply::failure("快递服务商不存在");
  const Payments::Refusal r = store_.payments().checkFare(text(op, "memberId"), text(op, "providerType"), *amount);
  return r == Payments::Refusal::None ? Reply::success() : Reply::failure(describe(r));
}

Reply SamplePayments::payFromWallet(const Json& op) {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::optional<std::int64_t> amount = parseAmount(text(op, "amount"));
  if (!amount) return Reply::failure(kWrongAmount);
  const Payments::Settled paid =
      store_.payments().fromWallet(text(op, "memberId"), text(op, "orderId"), *amount, text(op, "cheakCode"));
  // Settled is tested as a bool: on success the paid order is the reply's data, and otherwise its
  // refusal becomes the text.
  return paid ? Reply::success(paid.order) : Reply::failure(describe(paid.refusal));
}

Reply SamplePayments::wechatPrepay(const Json& op) {
  // All three WeChat settings must be set, or the prepay is refused before any order is opened.
  if (settings_.wechatPayApiKey.empty() || settings_.wechatPayAppId.empty() || settings_.wechatPartnerId.empty())
    return Reply::failure("微信支付暂不可用");
  // This operation reads the amount from "money" and the order from "orderNo", not the wallet
  // payment's keys.
  const std::optional<std::int64_t> amount = parseAmount(text(op, "money"));
  if (!amount) return Reply::failure(kWrongAmount);
  const Payments::Opened opened =
      store_.payments().openPrepay(text(op, "orderNo"), *amount, settings_.wechatPayAppId, settings_.wechatPartnerId);
  if (opened.refusal != Payments::Refusal::None) return Reply::failure(describe(opened.refusal));
  std::map<std::string, std::string> fields = {
      {"appid", settings_.wechatPayAppId},
      {"partnerid", settings_.wechatPartnerId},
      {"prepayid", opened.prepayId},
      {"noncestr", randomText(32, kHexDigits)},
      {"timestamp", std::to_string(QDateTime::currentSecsSinceEpoch())},
      {"package", "Sign=WXPay"},
  };
  // The signature covers the six map fields. The reply then copies the same values in a fixed
  // order and adds sign. The nonce is 32 random hex digits and the timestamp is in Unix seconds.
  const std::string sign = wechatPaySign(fields, settings_.wechatPayApiKey);
  Json reply = Json::object();
  for (const char* key : {"appid", "partnerid", "prepayid", "noncestr", "timestamp", "package"}) reply[key] = fields[key];
  reply["sign"] = sign;
  return Reply::success(reply);
}

}  // namespace devservice
