// The page that plays the WeChat app paying a prepay (PayPages.h).
#include "support/devservice/PayPageHtml.h"
#include "support/devservice/PayPages.h"
#include "support/devservice/PaySignatures.h"
#include "support/devservice/store/Amount.h"
#include "support/devservice/store/Store.h"

#include <map>

namespace devservice {

namespace {

// The fields the application hands the WeChat app, all of them signed.
constexpr const char* kSigned[] = {"appid", "partnerid", "prepayid", "noncestr", "timestamp", "package"};

// returnKey is always sent empty; ret is "0" for paid, "-1" for failed and "-2" for cancelled, as
// used below.
PageAnswer backToAppFromWeChat(const std::string& appId, const char* ret) {
  return redirectTo(appId + "://pay/?" + queryText({{"returnKey", ""}, {"ret", ret}}));
}

}  // namespace

// The page and its confirmation pass through the same checks, so a confirm cannot pay what the
// page would have refused.
PageAnswer PayPages::wechatPay(const PageRequest& r, bool confirm) {
  const std::string appId = r.item("appid");
  // Only the application this development WeChat knows is returned to.
  if (appId.empty() || appId != settings_.wechatPayAppId)
    return refusedPage("微信支付", "未知的应用（appid：" + appId + "），无法返回");
  if (settings_.wechatPayApiKey.empty()) return refusedPage("微信支付", "开发服务没有配置微信支付的商户密钥");

  std::map<std::string, std::string> fields;
  QueryItems items;
  // fields feeds the signature, while items keeps the same values in kSigned order for the confirm
  // link, with sign appended after them.
  for (const char* key : kSigned) {
    fields[key] = r.item(key);
    items.emplace_back(key, r.item(key));
  }
  items.emplace_back("sign", r.item("sign"));
  // An empty sign never passes, whatever the computed signature is.
  const bool signOk = !r.item("sign").empty() && r.item("sign") == wechatPaySign(fields, settings_.wechatPayApiKey);
  const std::optional<Payments::Prepay> prepay = store_.payments().prepay(r.item("prepayid"));

  // The checks run in order and only the first failure is shown; payment goes ahead only when
  // refusal stays empty.
  std::string refusal;
  if (!signOk) refusal = "签名错误：sign 与支付参数不符";
  else if (!prepay) refusal = describe(Payments::Refusal::UnknownPrepay);
  else if (prepay->appId != appId || prepay->partnerId != r.item("partnerid")) refusal = "支付参数与预支付交易不符";
  else if (prepay->paid) refusal = describe(Payments::Refusal::PaidAlready);
  else refusal = describe(store_.payments().payable(prepay->orderId));

  if (confirm) {
    const std::string choice = r.item("choice");
    if (choice != "pay") return backToAppFromWeChat(appId, "-2");
    // prepay is dereferenced only once refusal is empty, which requires that the prepay was found.
    // If payPrepay returns false, the app still gets ret -1.
    return refusal.empty() && store_.payments().payPrepay(prepay->prepayId) ? backToAppFromWeChat(appId, "0")
                                                                            : backToAppFromWeChat(appId, "-1");
  }

  // The page is drawn even when the payment is refused, with "—" in place of an unknown prepay's
  // order and amount.
  return paymentPage("微信支付",
                     {{"收款方", "Velko"},
                      {"订单号", prepay ? prepay->orderId : "—"},
                      {"金额", prepay ? "¥" + amountText(prepay->amount) : "—"},
                      {"商户号", r.item("partnerid")},
                      {"签名", signOk ? "已验证" : "未通过"}},
                     refusal, "/devpay/wechat/confirm", items);
}

}  // namespace devservice
