#include "outside/FakeAlipayClient.h"

namespace outside {

bool FakeAlipayClient::completeLatestPayment(const Json& result) {
  if (payCalls.empty() || !payCalls.back().callback) return false;
  auto callback = payCalls.back().callback;  // the callback may pay again
  callback(result);
  return true;
}

bool FakeAlipayClient::completeLatestUrl(const Json& result) {
  if (urlCalls.empty() || !urlCalls.back().callback) return false;
  auto callback = urlCalls.back().callback;
  callback(result);
  return true;
}

Json FakeAlipayClient::result(const std::string& resultStatus, const std::string& resultText, const std::string& memo) {
  return Json{{"resultStatus", resultStatus}, {"result", resultText}, {"memo", memo}};
}

void FakeAlipayClient::doPayOrder(const std::string& orderString, const std::string& fromScheme, PaymentResultHandler callback) {
  payCalls.push_back({orderString, fromScheme, std::move(callback)});
}

void FakeAlipayClient::doProcessOrderWithPaymentResult(const QUrl& url, PaymentResultHandler callback) {
  urlCalls.push_back({url, std::move(callback)});
}

}  // namespace outside
