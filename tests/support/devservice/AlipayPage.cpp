// The page that plays the Alipay app paying a signed order string (PayPages.h).
#include "support/devservice/AlipayOrderString.h"
#include "support/devservice/PayPageHtml.h"
#include "support/devservice/PayPages.h"
#include "support/devservice/PaySignatures.h"
#include "support/devservice/store/Amount.h"
#include "support/devservice/store/Store.h"

namespace devservice {

namespace {

PageAnswer backToAppFromAlipay(const std::string& scheme, const char* status, const std::string& result, const std::string& memo) {
  return redirectTo(scheme + "://safepay/?" + queryText({{"resultStatus", status}, {"result", result}, {"memo", memo}}));
}

}  // namespace

// With confirm false, it shows the order and a pay form. With confirm true, it acts on the form's
// choice. The confirm form carries the raw orderString back, so every check below runs again on
// confirmation.
PageAnswer PayPages::alipay(const PageRequest& r, bool confirm) {
  const std::string scheme = r.item("scheme");
  if (!isReturnScheme(scheme)) return refusedPage("支付宝", "返回的应用地址不正确（scheme：" + scheme + "）");

  const ParsedAlipayOrder parsed = parseAlipayOrderString(r.item("orderString"));
  const std::optional<AlipayOrderString>& order = parsed.order;
  std::string signRefusal = parsed.refusal;
  // The signature is only checked once the text parses and its partner matches the configured one;
  // either failure leaves signRefusal set and skips the RSA check.
  if (order && order->value("partner") != settings_.alipayPartner)
    signRefusal = "商户号不符（partner：" + order->value("partner") + "），无法验证签名";
  if (order && signRefusal.empty()) signRefusal = rsaSha1Refusal(order->signedPart, order->sign, settings_.alipayPublicKey);
  const std::string orderId = order ? order->value("out_trade_no") : "";
  const std::string totalFee = order ? order->value("total_fee") : "—";
  const std::optional<std::int64_t> amount = parseAmount(totalFee);

  // Refusals are taken in order: parse or signature first, then the amount, then whether the store
  // still lets this order be paid.
  std::string refusal = signRefusal;
  if (refusal.empty() && !amount) refusal = "金额不正确（total_fee：" + totalFee + "）";
  if (refusal.empty()) refusal = describe(store_.payments().payable(orderId));

  if (confirm) {
    // Cancelling wins over any refusal, so a bad order string still answers 6001 when the user
    // declines.
    if (r.item("choice") != "pay") return backToAppFromAlipay(scheme, "6001", "", "用户中途取消");
    if (!refusal.empty()) return backToAppFromAlipay(scheme, "4000", "", refusal);
    // The store can still refuse at settlement, for example if the order was paid since the page
    // was shown.
    const Payments::Settled paid = store_.payments().byAlipay(orderId, *amount);
    if (!paid) return backToAppFromAlipay(scheme, "4000", "", describe(paid.refusal));
    // The result echoes the signed part with a success flag appended.
    return backToAppFromAlipay(scheme, "9000", order->signedPart + "&success=\"true\"", "");
  }

  // When parsing failed, the fields show "—" and the raw total_fee text stands in for the amount.
  return paymentPage("支付宝",
                     {{"商品", order ? order->value("subject") : "—"},
                      {"订单号", order ? orderId : "—"},
                      {"金额", amount ? "¥" + amountText(amount.value_or(0)) : totalFee},
                      {"收款方", order ? order->value("seller_id") : "—"},
                      {"签名", signRefusal.empty() ? "已验证（RSA）" : "未通过"}},
                     refusal, "/devpay/alipay/confirm", {{"scheme", scheme}, {"orderString", r.item("orderString")}});
}

}  // namespace devservice
