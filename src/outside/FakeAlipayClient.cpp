/*
 * Records each pay, page-pay and return-URL call with its callback and never answers by itself. A
 * test later runs the latest callback through the completeLatest methods, and pre-fills pageOrders
 * to answer doOrderFromPayPageUrl.
 */
#include "outside/FakeAlipayClient.h"

namespace outside {

namespace {
bool completeLatest(const std::vector<FakeAlipayClient::PayCall>& calls, const Json& result) {
  if (calls.empty() || !calls.back().callback) return false;
  // The callback is copied out first because, if it pays again, push_back may reallocate the
  // vector, and a reference into it would dangle while still running.
  auto callback = calls.back().callback;  // the callback may pay again
  callback(result);
  return true;
}
}  // namespace

bool FakeAlipayClient::completeLatestPayment(const Json& result) { return completeLatest(payCalls, result); }

bool FakeAlipayClient::completeLatestPagePayment(const Json& result) { return completeLatest(pagePayCalls, result); }

bool FakeAlipayClient::completeLatestUrl(const Json& result) {
  if (urlCalls.empty() || !urlCalls.back().callback) return false;
  // Copied before it runs, for the same reason as in completeLatest.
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

std::string FakeAlipayClient::doOrderFromPayPageUrl(const QUrl& url) {
  pageUrlsAsked.push_back(url);
  // Looked up by the URL's string form; an address not in the map gives an empty order.
  const auto found = pageOrders.find(url.toString());
  return found == pageOrders.end() ? std::string() : found->second;
}

void FakeAlipayClient::doPayPageOrder(const std::string& order, const std::string& fromScheme,
                                      PaymentResultHandler callback) {
  pagePayCalls.push_back({order, fromScheme, std::move(callback)});
}

void FakeAlipayClient::doProcessOrderWithPaymentResult(const QUrl& url, PaymentResultHandler callback) {
  urlCalls.push_back({url, std::move(callback)});
}

}  // namespace outside
