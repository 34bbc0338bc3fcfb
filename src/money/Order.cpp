/*
 * Joins an order's set fields into key="value" pairs in the table's fixed order, then adds the
 * extra pairs. Separately, signedOrderString appends the signature pairs to such a description.
 */
#include "money/Order.h"

namespace {

void appendPair(std::string& out, const char* key, const std::string& value, bool first) {
  if (!first) out += '&';
  out += key;
  out += "=\"";
  out += value;
  out += '"';
}

}  // namespace

std::string Order::description() const {
  const std::pair<const char*, const std::optional<std::string>*> fields[] = {
      {"partner", &partner},         {"seller_id", &sellerID},       {"out_trade_no", &outTradeNO},
      {"subject", &subject},         {"body", &body},                {"total_fee", &totalFee},
      {"notify_url", &notifyURL},    {"service", &service},          {"payment_type", &paymentType},
      {"_input_charset", &inputCharset}, {"it_b_pay", &itBPay},     {"show_url", &showURL},
      {"app_id", &appID},
  };
  std::string out;
  bool first = true;  // only the partner pair goes without an ampersand
  for (const auto& [key, value] : fields) {
    // With only partner "p" and totalFee "0.01" set, this gives partner="p"&total_fee="0.01".
    if (*value) appendPair(out, key, **value, first);
    first = false;
  }
  for (const auto& [key, value] : outContext) appendPair(out, key.c_str(), value, false);
  return out;
}

std::string signedOrderString(const std::string& description, const std::string& signature) {
  // With the description partner="p" and the signature "s", this gives
  // partner="p"&sign="s"&sign_type="RSA".
  return description + "&sign=\"" + signature + "\"&sign_type=\"RSA\"";
}
