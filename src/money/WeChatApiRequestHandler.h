#pragma once
// The request side of WeChat: a WeChat Pay payment is prepared by the service
// (1037 answers the prepay fields) and handed unchanged to the WeChat client,
// which passes it to the WeChat application. The answer comes back through
// the application's incoming addresses, not here.
#include "outside/WeChatClient.h"
#include "platform/Json.h"


#include <functional>
#include <optional>
#include <string>

class QObject;

class WeChatApiRequestHandler : public outside::WeChatDelegate {
 public:
  // Sends 1037 for the order (no progress overlay) and, when the service
  // answers, hands the payment request to the WeChat client. A null amount or
  // order id leaves its key out. Nothing of the caller is kept: the caller may
  // be gone before the reply. `handedOver` runs once the WeChat client took
  // the request (the caller records its pending payment there).
  static void jumpToBizPay(const std::optional<std::string>& amount, const std::optional<std::string>& orderId,
                           std::function<void()> handedOver = {});
  // The 1037 dictionary, in the order it is sent.
  static Json bizPayRequest(const std::optional<std::string>& amount, const std::optional<std::string>& orderId);
  // The payment request made from a 1037 reply: missing fields stay empty, the
  // time stamp is the text's 32-bit integer value (0 when it is not a number).
  static outside::PayRequest payRequestFromReply(const Json& reply);

  // Asks the WeChat application for an authorisation from `presenter`, with
  // the shared WeChatApiManager as the receiver of its answer.
  static bool sendAuthRequestScope(const std::string& scope, const std::string& state, const std::string& openId,
                                   QObject* presenter);

  // A payment response is only logged here.
  void onResp(const outside::WeChatResponse& response) override;
};
