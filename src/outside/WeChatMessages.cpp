/*
 * Builders that fill WeChat message structs: a media message from its parts, and a send request or
 * a get-message answer that holds either text or a media message, as isText chooses.
 */
#include "outside/WeChatMessages.h"

namespace outside {

WeChatMediaMessage WeChatMediaMessage::messageWithTitle(const std::string& title, const std::string& description,
                                                        WeChatMediaObject object, const std::string& messageExt,
                                                        const std::string& messageAction, const QImage& thumbnail,
                                                        const std::string& mediaTag) {
  // The braces fill members in declaration order, so this list must follow WeChatMediaMessage's
  // member order; the media object is moved in rather than copied.
  return WeChatMediaMessage{title, description, std::move(object), messageExt, messageAction, thumbnail, mediaTag};
}

// The unused half stays empty: WeChat reads the text or the message, never both.
WeChatSendMessageRequest WeChatSendMessageRequest::requestWithText(const std::string& text,
                                                                   const WeChatMediaMessage& message, bool isText,
                                                                   WeChatScene scene) {
  WeChatSendMessageRequest request;
  request.isText = isText;
  request.scene = scene;
  if (isText) request.text = text;
  else request.message = message;
  return request;
}

WeChatGetMessageResponse WeChatGetMessageResponse::responseWithText(const std::string& text,
                                                                    const WeChatMediaMessage& message, bool isText) {
  WeChatGetMessageResponse response;
  response.isText = isText;
  // As in requestWithText, isText picks which of text and message is copied, and the other keeps
  // its default value.
  if (isText) response.text = text;
  else response.message = message;
  return response;
}

}  // namespace outside
