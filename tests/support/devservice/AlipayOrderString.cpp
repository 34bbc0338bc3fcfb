/*
 * Splits a signed order string into its quoted pairs and checks that it ends in a sign pair and an
 * RSA sign_type pair and names every required key. The parser reads the text once, left to right.
 * It records where each pair's "&" begins, so the sign pair's start marks exactly where the signed
 * text ends. value() and requiredKeys() serve both the parser's completeness check and callers
 * reading fields.
 */
#include "support/devservice/AlipayOrderString.h"

#include <QByteArray>

#include <algorithm>

namespace devservice {

std::string AlipayOrderString::value(std::string_view key) const {
  // A linear search where the first pair with the key wins, so a repeated key answers with its
  // first value.
  const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& field) { return field.first == key; });
  return it == fields.end() ? "" : it->second;
}

const std::vector<std::string>& AlipayOrderString::requiredKeys() {
  // Built once on first call; a field only counts as present when its key matches one of these
  // exactly.
  static const std::vector<std::string> keys = {"partner",      "seller_id",      "out_trade_no", "subject",
                                                "body",         "total_fee",      "notify_url",   "service",
                                                "payment_type", "_input_charset", "it_b_pay",     "show_url"};
  return keys;
}

ParsedAlipayOrder parseAlipayOrderString(std::string_view text) {
  struct Pair {
    std::string key, value;
    std::size_t start;  // where its "&" (or the text) begins
  };
  std::vector<Pair> pairs;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    // The first pair starts at offset 0 with no separator; every later pair must begin with "&".
    if (!pairs.empty()) {
      if (text[at] != '&') return {std::nullopt, "订单串格式不正确：字段之间应以&分隔"};
      ++at;
    }
    const std::size_t equals = text.find("=\"", at);
    // When `="` is missing, close stays npos, so the single test below catches both a missing
    // opener and a missing closing quote.
    const std::size_t close = equals == std::string_view::npos ? equals : text.find('"', equals + 2);
    // The key must be non-empty and hold no "&" or quote. The value ends at the first quote after
    // `="`. For `a="1"&b="2"`: equals=1, close=4, key "a", value "1", and the next pair starts at
    // 5.
    if (close == std::string_view::npos || equals == at || text.substr(at, equals - at).find_first_of("&\"") !=
                                                               std::string_view::npos)
      return {std::nullopt, "订单串格式不正确：每个字段应为 key=\"value\""};
    pairs.push_back({std::string(text.substr(at, equals - at)), std::string(text.substr(equals + 2, close - equals - 2)),
                     start});
    at = close + 1;
  }
  if (pairs.size() < 2 || pairs[pairs.size() - 2].key != "sign" || pairs.back().key != "sign_type")
    return {std::nullopt, "订单串没有签名：应以 &sign=\"…\"&sign_type=\"RSA\" 结尾"};
  AlipayOrderString order;
  const Pair& sign = pairs[pairs.size() - 2];
  // For `a="1"&sign="x"&sign_type="RSA"` this is `a="1"`, without the "&" that leads into sign.
  order.signedPart = std::string(text.substr(0, sign.start));
  order.sign = QByteArray::fromPercentEncoding(QByteArray::fromStdString(sign.value)).toStdString();
  order.signType = pairs.back().value;
  // Every pair except the final sign and sign_type pairs.
  for (std::size_t i = 0; i + 2 < pairs.size(); ++i) order.fields.emplace_back(pairs[i].key, pairs[i].value);
  if (order.signType != "RSA") return {std::nullopt, "签名类型应为RSA，收到的是“" + order.signType + "”"};
  // Extra keys are allowed; the first missing key in requiredKeys() order is the one reported.
  for (const std::string& key : AlipayOrderString::requiredKeys())
    if (std::none_of(order.fields.begin(), order.fields.end(), [&](const auto& f) { return f.first == key; }))
      return {std::nullopt, "订单串缺少字段 " + key};
  // An empty refusal goes with a parsed order.
  return {std::move(order), ""};
}

}  // namespace devservice
