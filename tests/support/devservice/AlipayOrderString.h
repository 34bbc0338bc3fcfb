#pragma once
// The signed order string the application hands the Alipay client: quoted
// pairs key="value" joined by "&" (values as they are, never escaped, so
// never holding a quotation mark), then &sign="<percent-escaped Base64>"
// and &sign_type="RSA". The signature covers everything before "&sign=".
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devservice {

struct AlipayOrderString {
  std::vector<std::pair<std::string, std::string>> fields;  // the signed pairs, in order
  std::string signedPart;  // the text the signature covers
  std::string sign;        // Base64, unescaped
  std::string signType;

  // The value of a signed field, "" when it is not there.
  std::string value(std::string_view key) const;

  // The keys every order string names, in the order the application writes them.
  static const std::vector<std::string>& requiredKeys();
};

struct ParsedAlipayOrder {
  std::optional<AlipayOrderString> order;
  std::string refusal;  // why the text is not an order string, in Chinese
};
ParsedAlipayOrder parseAlipayOrderString(std::string_view text);

}  // namespace devservice
