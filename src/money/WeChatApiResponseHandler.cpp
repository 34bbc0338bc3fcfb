/*
 * Builds each answer to a WeChat get-message request and hands it to the WeChat client, returning
 * whether the client took it. A text answer carries the text, an empty media message and true as
 * its third argument. Every media answer goes through respond, which sends the message built by
 * the shared wechatmessage makers with empty text and false. No state is kept, so each call is
 * exactly one send.
 */
#include "money/WeChatApiResponseHandler.h"

#include "money/WeChatMediaMessages.h"
#include "outside/Clients.h"
#include "outside/WeChatClient.h"

namespace {
// This is the single send path for all media kinds, so they differ only in the message they build.
// The empty text and false here contrast with respText's text and true.
bool respond(const outside::WeChatMediaMessage& message) {
  return outside::Clients::wechat().send(outside::WeChatGetMessageResponse::responseWithText({}, message, false));
}
}  // namespace

// This sends text alone: the media message is left empty.
bool WeChatApiResponseHandler::respText(const std::string& text) {
  return outside::Clients::wechat().send(outside::WeChatGetMessageResponse::responseWithText(text, {}, true));
}

// The image's extension and action travel with the message. The image takes no media tag here, so
// the maker's default applies.
bool WeChatApiResponseHandler::respImageData(const QByteArray& imageData, const std::string& messageExt,
                                             const std::string& action, const QImage& thumbImage) {
  return respond(wechatmessage::image(imageData, messageExt, action, thumbImage));
}

bool WeChatApiResponseHandler::respLinkURL(const std::string& url, const std::string& title,
                                           const std::string& description, const QImage& thumbImage) {
  return respond(wechatmessage::link(url, title, description, thumbImage));
}

// The music address and the data address keep this order into the message's music content.
bool WeChatApiResponseHandler::respMusicURL(const std::string& musicUrl, const std::string& dataUrl,
                                            const std::string& title, const std::string& description,
                                            const QImage& thumbImage) {
  return respond(wechatmessage::music(musicUrl, dataUrl, title, description, thumbImage));
}

bool WeChatApiResponseHandler::respVideoURL(const std::string& videoUrl, const std::string& title,
                                            const std::string& description, const QImage& thumbImage) {
  return respond(wechatmessage::video(videoUrl, title, description, thumbImage));
}

bool WeChatApiResponseHandler::respEmotionData(const QByteArray& emotionData, const QImage& thumbImage) {
  return respond(wechatmessage::emotion(emotionData, thumbImage));
}

// The extension given goes into the file content exactly as passed; nothing here replaces it.
bool WeChatApiResponseHandler::respFileData(const QByteArray& fileData, const std::string& fileExtension,
                                            const std::string& title, const std::string& description,
                                            const QImage& thumbImage) {
  return respond(wechatmessage::file(fileData, fileExtension, title, description, thumbImage));
}

// messageExt and messageAction ride on the message itself, while data, extInfo and extUrl form the
// app content.
bool WeChatApiResponseHandler::respAppContentData(const QByteArray& data, const std::string& extInfo,
                                                  const std::string& extUrl, const std::string& title,
                                                  const std::string& description, const std::string& messageExt,
                                                  const std::string& messageAction, const QImage& thumbImage) {
  return respond(
      wechatmessage::appContent(data, extInfo, extUrl, title, description, messageExt, messageAction, thumbImage));
}
