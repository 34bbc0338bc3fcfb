/*
 * Starts WeChat actions from the app. A payment first asks the service (1037) for a prepay record
 * and hands the signed result to the WeChat client. Authorisation, shares of each media kind,
 * cards and a business web view go straight to the client, each returning whether the client took
 * the request. Each media share is built with a wechatmessage helper and sent as a non-text
 * request to the chosen scene. Payment results reach onResp here only as log lines.
 */
#include "money/WeChatApiRequestHandler.h"

#include "money/WeChatApiManager.h"
#include "money/WeChatMediaMessages.h"
#include "outside/Clients.h"
#include "platform/Log.h"
#include "service/NetWork.h"

#include <algorithm>
#include <cstdint>
#include <limits>

Json WeChatApiRequestHandler::bizPayRequest(const std::optional<std::string>& amount,
                                            const std::optional<std::string>& orderId) {
  Json request;
  request["businessType"] = "1037";
  // Absent optionals leave their keys out entirely rather than sending empty values.
  if (orderId) request["orderNo"] = *orderId;
  request["description"] = "Velko支付";
  if (amount) request["money"] = *amount;
  return request;
}

outside::PayRequest WeChatApiRequestHandler::payRequestFromReply(const Json& reply) {
  outside::PayRequest request;
  request.partnerId = json::stringValue(reply, "partnerid");
  request.prepayId = json::stringValue(reply, "prepayid");
  request.nonceStr = json::stringValue(reply, "noncestr");
  // A 32-bit signed reading of the text, held in the request's unsigned field.
  const long long stamp = std::clamp<long long>(json::intValue(reply, "timestamp"),
                                                std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max());
  request.timeStamp = static_cast<std::uint32_t>(static_cast<std::int32_t>(stamp));
  request.package = json::stringValue(reply, "package");
  request.sign = json::stringValue(reply, "sign");
  return request;
}

void WeChatApiRequestHandler::jumpToBizPay(const std::optional<std::string>& amount,
                                           const std::optional<std::string>& orderId,
                                           std::function<void(bool taken)> handedOver) {
  const Json request = bizPayRequest(amount, orderId);
  // The request is passed through platform::redacted before it is written to the log.
  qCInfo(lcApp).noquote() << QString::fromStdString(json::dump(platform::redacted(request)));
  NetWork::getNetWork().startRequestWithParam(
      request,
      [handedOver](const Json& reply) {
        const outside::PayRequest pay = payRequestFromReply(reply);
        // handedOver learns only whether the client accepted the request. The payment's outcome
        // arrives later as a Pay response.
        const bool taken = outside::Clients::wechat().sendPayRequest(pay);
        if (handedOver) handedOver(taken);
        // The prepay sign is masked as every "sign" is in the logs.
        qCInfo(lcApp).noquote() << QStringLiteral("appid=%1\npartid=%2\nprepayid=%3\nnoncestr=%4\ntimestamp=%5\npackage=%6\nsign=***")
                                       .arg(QString::fromStdString(json::stringValue(reply, "appid")),
                                            QString::fromStdString(pay.partnerId), QString::fromStdString(pay.prepayId),
                                            QString::fromStdString(pay.nonceStr))
                                       .arg(pay.timeStamp)
                                       .arg(QString::fromStdString(pay.package));
      },
      [handedOver](const Json&) {
        // The service client has told the member.
        if (handedOver) handedOver(false);
      });
}

bool WeChatApiRequestHandler::sendAuthRequestScope(const std::string& scope, const std::string& state,
                                                   const std::string& openId, QObject* presenter) {
  // The shared manager is given as the receiver, so the authorisation answer reaches
  // WeChatApiManager::onResp and its delegate.
  return outside::Clients::wechat().sendAuthRequest(outside::SendAuthRequest{scope, state, openId}, presenter,
                                                    &WeChatApiManager::sharedManager());
}

namespace {
// Every media share goes out with empty text, its message and the text flag false.
bool sendMessage(const outside::WeChatMediaMessage& message, outside::WeChatScene scene) {
  return outside::Clients::wechat().send(outside::WeChatSendMessageRequest::requestWithText({}, message, false, scene));
}
}  // namespace

bool WeChatApiRequestHandler::sendText(const std::string& text, Scene scene) {
  // Plain text goes out the other way round: the text, an empty message and the text flag true.
  return outside::Clients::wechat().send(outside::WeChatSendMessageRequest::requestWithText(text, {}, true, scene));
}

bool WeChatApiRequestHandler::sendImageData(const QByteArray& imageData, const std::string& tagName,
                                            const std::string& messageExt, const std::string& action,
                                            const QImage& thumbImage, Scene scene) {
  return sendMessage(wechatmessage::image(imageData, messageExt, action, thumbImage, tagName), scene);
}

bool WeChatApiRequestHandler::sendLinkURL(const std::string& url, const std::string& tagName, const std::string& title,
                                          const std::string& description, const QImage& thumbImage, Scene scene) {
  return sendMessage(wechatmessage::link(url, title, description, thumbImage, tagName), scene);
}

bool WeChatApiRequestHandler::sendMusicURL(const std::string& musicUrl, const std::string& dataUrl,
                                           const std::string& title, const std::string& description,
                                           const QImage& thumbImage, Scene scene) {
  return sendMessage(wechatmessage::music(musicUrl, dataUrl, title, description, thumbImage), scene);
}

bool WeChatApiRequestHandler::sendVideoURL(const std::string& videoUrl, const std::string& title,
                                           const std::string& description, const QImage& thumbImage, Scene scene) {
  return sendMessage(wechatmessage::video(videoUrl, title, description, thumbImage), scene);
}

bool WeChatApiRequestHandler::sendEmotionData(const QByteArray& emotionData, const QImage& thumbImage, Scene scene) {
  return sendMessage(wechatmessage::emotion(emotionData, thumbImage), scene);
}

bool WeChatApiRequestHandler::sendFileData(const QByteArray& fileData, const std::string& /*fileExtension*/,
                                           const std::string& title, const std::string& description,
                                           const QImage& thumbImage, Scene scene) {
  // The caller's extension is not used; every file is sent with kFileExtension.
  return sendMessage(wechatmessage::file(fileData, kFileExtension, title, description, thumbImage), scene);
}

bool WeChatApiRequestHandler::sendAppContentData(const QByteArray& data, const std::string& extInfo,
                                                 const std::string& extUrl, const std::string& title,
                                                 const std::string& description, const std::string& messageExt,
                                                 const std::string& messageAction, const QImage& thumbImage,
                                                 Scene scene) {
  return sendMessage(
      wechatmessage::appContent(data, extInfo, extUrl, title, description, messageExt, messageAction, thumbImage),
      scene);
}

bool WeChatApiRequestHandler::addCardsToCardPackage(const std::vector<outside::WeChatCard>& cards) {
  return outside::Clients::wechat().send(outside::WeChatAddCardsRequest{cards});
}

bool WeChatApiRequestHandler::jumpToBizWebviewWithAppID(const std::string& appId, const std::string& description,
                                                        const std::string& tousrname, const std::string& extMsg) {
  outside::WeChatClient& wechat = outside::Clients::wechat();
  // The app id is registered with the client before the request, so the web view request is sent
  // under that id.
  wechat.registerApp(appId, description);
  return wechat.send(outside::WeChatBusinessWebViewRequest{tousrname, extMsg, 0});
}

void WeChatApiRequestHandler::onResp(const outside::WeChatResponse& response) {
  // Non-payment responses are ignored here. Payment results are only logged, never shown.
  if (response.kind != outside::WeChatResponse::Kind::Pay) return;
  if (response.errCode == outside::WeChatErrorCode::kSuccess) qCInfo(lcApp) << "支付成功";
  else qCInfo(lcApp).noquote() << QStringLiteral("支付失败，retcode=%1").arg(response.errCode);
}
