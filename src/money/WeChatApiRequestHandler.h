#pragma once
// The request side of WeChat: a WeChat Pay payment is prepared by the service
// (1037 answers the prepay fields) and handed unchanged to the WeChat client,
// which passes it to the WeChat application. The answer comes back through
// the application's incoming addresses, not here. It also offers what the
// application may send to WeChat besides: messages to a chat, the timeline or
// the favourites, cards, a sign-in and a business account's page; each answers
// whether the WeChat client took it.
#include "outside/WeChatClient.h"
#include "platform/Json.h"

#include <QByteArray>
#include <QImage>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QObject;

class WeChatApiRequestHandler : public outside::WeChatDelegate {
 public:
  // Sends 1037 for the order (no progress overlay) and, when the service
  // answers, hands the payment request to the WeChat client. A null amount or
  // order id leaves its key out. Nothing of the caller is kept: the caller may
  // be gone before the reply. `handedOver` hears whether the WeChat client
  // took the request (the caller records its pending payment there), or false
  // when the service refused or did not answer.
  static void jumpToBizPay(const std::optional<std::string>& amount, const std::optional<std::string>& orderId,
                           std::function<void(bool taken)> handedOver = {});
  // The 1037 dictionary, in the order it is sent.
  static Json bizPayRequest(const std::optional<std::string>& amount, const std::optional<std::string>& orderId);
  // The payment request made from a 1037 reply: missing fields stay empty, the
  // time stamp is the text's 32-bit integer value (0 when it is not a number).
  static outside::PayRequest payRequestFromReply(const Json& reply);

  // Asks the WeChat application for an authorisation from `presenter`, with
  // the shared WeChatApiManager as the receiver of its answer.
  static bool sendAuthRequestScope(const std::string& scope, const std::string& state, const std::string& openId,
                                   QObject* presenter);

  using Scene = outside::WeChatScene;
  static bool sendText(const std::string& text, Scene scene);
  static bool sendImageData(const QByteArray& imageData, const std::string& tagName, const std::string& messageExt,
                            const std::string& action, const QImage& thumbImage, Scene scene);
  static bool sendLinkURL(const std::string& url, const std::string& tagName, const std::string& title,
                          const std::string& description, const QImage& thumbImage, Scene scene);
  static bool sendMusicURL(const std::string& musicUrl, const std::string& dataUrl, const std::string& title,
                           const std::string& description, const QImage& thumbImage, Scene scene);
  static bool sendVideoURL(const std::string& videoUrl, const std::string& title, const std::string& description,
                           const QImage& thumbImage, Scene scene);
  static bool sendEmotionData(const QByteArray& emotionData, const QImage& thumbImage, Scene scene);
  // Every file goes as a "pdf", whatever extension is passed.
  static constexpr const char* kFileExtension = "pdf";
  static bool sendFileData(const QByteArray& fileData, const std::string& fileExtension, const std::string& title,
                           const std::string& description, const QImage& thumbImage, Scene scene);
  static bool sendAppContentData(const QByteArray& data, const std::string& extInfo, const std::string& extUrl,
                                 const std::string& title, const std::string& description,
                                 const std::string& messageExt, const std::string& messageAction,
                                 const QImage& thumbImage, Scene scene);
  static bool addCardsToCardPackage(const std::vector<outside::WeChatCard>& cards);
  // Registers the WeChat client with appId (and its description), then asks
  // WeChat to open the business account's web page.
  static bool jumpToBizWebviewWithAppID(const std::string& appId, const std::string& description,
                                        const std::string& tousrname, const std::string& extMsg);

  // A payment response is only logged here.
  void onResp(const outside::WeChatResponse& response) override;
};
