#pragma once
// Scriptable Alipay client for tests: keeps every payment and return URL with
// its callback, so a test can answer any of them with the result it needs.
#include "outside/AlipayClient.h"

#include <map>
#include <vector>

namespace outside {

class FakeAlipayClient final : public AlipayClient {
 public:
  struct PayCall {
    std::string orderString;
    std::string fromScheme;
    PaymentResultHandler callback;
  };
  struct UrlCall {
    QUrl url;
    PaymentResultHandler callback;
  };

  std::vector<PayCall> payCalls;
  std::vector<UrlCall> urlCalls;
  // Page addresses asked about, in order, and the orders they carry (an
  // address not in the map carries none).
  std::vector<QUrl> pageUrlsAsked;
  std::map<QString, std::string> pageOrders;
  std::vector<PayCall> pagePayCalls;

  // Runs the callback of the latest payment (or return URL) with result; false
  // when there is none or it had no callback.
  bool completeLatestPayment(const Json& result);
  bool completeLatestUrl(const Json& result);
  bool completeLatestPagePayment(const Json& result);

  // A result dictionary as the client reports it.
  static Json result(const std::string& resultStatus, const std::string& resultText = "", const std::string& memo = "");

 protected:
  void doPayOrder(const std::string& orderString, const std::string& fromScheme, PaymentResultHandler callback) override;
  void doProcessOrderWithPaymentResult(const QUrl& url, PaymentResultHandler callback) override;
  std::string doOrderFromPayPageUrl(const QUrl& url) override;
  void doPayPageOrder(const std::string& order, const std::string& fromScheme, PaymentResultHandler callback) override;
};

}  // namespace outside
