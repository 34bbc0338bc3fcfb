#pragma once
// An Alipay payment order. Its description is the unsigned order string the
// Alipay client is handed (with the signature appended by the caller):
// key="value" pairs joined by "&", in a fixed key order. A field left unset is
// left out of the string; an empty one still gives its pair.
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Order {
 public:
  std::optional<std::string> partner;       // partner
  std::optional<std::string> sellerID;      // seller_id
  std::optional<std::string> outTradeNO;    // out_trade_no
  std::optional<std::string> subject;       // subject
  std::optional<std::string> body;          // body
  std::optional<std::string> totalFee;      // total_fee
  std::optional<std::string> notifyURL;     // notify_url
  std::optional<std::string> service;       // service
  std::optional<std::string> paymentType;   // payment_type
  std::optional<std::string> inputCharset;  // _input_charset
  std::optional<std::string> itBPay;        // it_b_pay
  std::optional<std::string> showURL;       // show_url
  std::optional<std::string> appID;         // app_id
  // Never written into the string.
  std::optional<std::string> goodsType;
  std::optional<std::string> rnCheck;
  std::optional<std::string> appenv;
  // Extra pairs, appended after the fixed ones in the order they were added.
  std::vector<std::pair<std::string, std::string>> outContext;

  // The unsigned order string. Values go in as they are: no escaping, no
  // check for quotation marks inside them.
  std::string description() const;
};

// The signed order string: the description, then &sign="<signature>" and
// &sign_type="RSA". The signature is already percent-escaped.
std::string signedOrderString(const std::string& description, const std::string& signature);
