/*
 * Fills an Alipay order from the configuration and the payment's own number, fee and subject. It
 * then signs the order's description with the configured RSA key and joins the description and
 * signature through signedOrderString.
 */
#include "money/AlipayOrder.h"

#include "money/RSADataSigner.h"
#include "platform/Log.h"

Order alipayOrder(const platform::Config& config, const std::string& outTradeNo, const std::string& totalFee,
                  const std::string& subject) {
  Order order;
  order.partner = config.value("alipay.partner");
  order.sellerID = config.value("alipay.seller");
  order.outTradeNO = outTradeNo;
  order.subject = subject;
  order.body = subject;
  order.totalFee = totalFee;
  // The notification address follows the configured service base: base B gives
  // "B/api/AliPayNotice".
  order.notifyURL = config.serviceBase() + "/api/AliPayNotice";
  order.service = "mobile.securitypay.pay";
  order.paymentType = "1";
  order.inputCharset = "utf-8";
  order.itBPay = "30m";
  order.showURL = config.value("alipay.showUrl");
  return order;
}

std::optional<std::string> signedAlipayOrderString(const platform::Config& config, const Order& order) {
  const std::string orderSpec = order.description();
  qCInfo(lcApp).noquote() << "orderSpec =" << QString::fromStdString(orderSpec);
  const std::string key = config.value("alipay.privateKey");
  if (key.empty()) qCWarning(lcApp) << "Alipay: no order-signing key is configured (alipay.privateKey)";
  // An empty key is only warned about; the signer is still made, and a failed signature returns
  // nullopt.
  const std::optional<std::string> signature = makeRsaOrderSigner(key)->signString(orderSpec);
  if (!signature) return std::nullopt;
  return signedOrderString(orderSpec, *signature);
}
