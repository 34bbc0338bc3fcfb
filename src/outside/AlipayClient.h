#pragma once
// The Alipay client: pays a signed order string and reads the return URL
// (host "safepay") that carries a payment's result back to the application.
// A result is a dictionary with "resultStatus" ("9000" paid), "result" and
// "memo". It also pays for a web shop's payment page: it recognises the order
// a page address carries and pays that order instead of the page.
#include "platform/Json.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <string>

namespace outside {

struct AlipayResultStatus {
  static constexpr const char* kPaid = "9000";
  static constexpr const char* kProcessing = "8000";
  static constexpr const char* kFailed = "4000";
  static constexpr const char* kCancelled = "6001";
  static constexpr const char* kNetworkError = "6002";
};

class AlipayClient {
 public:
  using PaymentResultHandler = std::function<void(const Json& result)>;
  virtual ~AlipayClient() = default;

  // Pays orderString; the Alipay application returns on fromScheme. The
  // callback gets the result when the payment completes without leaving the
  // application; a payment that returns through a URL reports there instead.
  void payOrder(const std::string& orderString, const std::string& fromScheme, PaymentResultHandler callback);
  // The order a web page's address carries when the page is a payment the
  // Alipay application can take over; "" for any other address.
  std::string orderFromPayPageUrl(const QUrl& url);
  // Pays such an order; the Alipay application returns on fromScheme. The
  // result dictionary has "resultCode", "isProcessUrlPay" (true when the page
  // should go on to "returnUrl") and "returnUrl".
  void payPageOrder(const std::string& order, const std::string& fromScheme, PaymentResultHandler callback);
  // Reads a return URL and hands its result to callback.
  void processOrderWithPaymentResult(const QUrl& url, PaymentResultHandler callback);

 protected:
  virtual void doPayOrder(const std::string& orderString, const std::string& fromScheme, PaymentResultHandler callback) = 0;
  virtual void doProcessOrderWithPaymentResult(const QUrl& url, PaymentResultHandler callback) = 0;
  virtual std::string doOrderFromPayPageUrl(const QUrl& url) = 0;
  virtual void doPayPageOrder(const std::string& order, const std::string& fromScheme, PaymentResultHandler callback) = 0;
};

// This platform has no Alipay application. A payment opens the configured
// stand-in page ("alipay.payPageUrl") in the desktop's browser, which returns
// through a URL; without one (or when it cannot be opened) it answers at once
// with "4000" and a memo saying so. Return URLs
// (<scheme>://safepay/?resultStatus=..&result=..&memo=..) are read. Only the
// Alipay application knows its payment pages: here no page address carries an
// order, and a page order is answered at once with "4000", not taken over.
std::unique_ptr<AlipayClient> makeDesktopAlipayClient();

}  // namespace outside
