/*
 * Each maker fills the one messageWithTitle call with its kind's content object and empty values
 * for whatever that kind does not carry. As a result, every message passes through the same seven
 * slots: title, description, content, extension, action, thumbnail and media tag. Only image and
 * link accept a media tag. Only image and app content carry an extension and action. Image and
 * emotion have no title or description.
 */
#include "money/WeChatMediaMessages.h"

namespace wechatmessage {

using outside::WeChatMediaMessage;

// An image has no title or description; its extension and action are the only text that travels
// with it.
WeChatMediaMessage image(const QByteArray& data, const std::string& messageExt, const std::string& action,
                         const QImage& thumbnail, const std::string& mediaTag) {
  return WeChatMediaMessage::messageWithTitle({}, {}, outside::WeChatImage{data}, messageExt, action, thumbnail, mediaTag);
}

// A link has a title, a description and a tag, but leaves the extension and action empty.
WeChatMediaMessage link(const std::string& url, const std::string& title, const std::string& description,
                        const QImage& thumbnail, const std::string& mediaTag) {
  return WeChatMediaMessage::messageWithTitle(title, description, outside::WeChatWebPage{url}, {}, {}, thumbnail,
                                              mediaTag);
}

// WeChatMusic receives the music address first and the data address second.
WeChatMediaMessage music(const std::string& url, const std::string& dataUrl, const std::string& title,
                         const std::string& description, const QImage& thumbnail) {
  return WeChatMediaMessage::messageWithTitle(title, description, outside::WeChatMusic{url, dataUrl}, {}, {}, thumbnail,
                                              {});
}

WeChatMediaMessage video(const std::string& url, const std::string& title, const std::string& description,
                         const QImage& thumbnail) {
  return WeChatMediaMessage::messageWithTitle(title, description, outside::WeChatVideo{url}, {}, {}, thumbnail, {});
}

WeChatMediaMessage emotion(const QByteArray& data, const QImage& thumbnail) {
  return WeChatMediaMessage::messageWithTitle({}, {}, outside::WeChatEmoticon{data}, {}, {}, thumbnail, {});
}

// The extension is stored in the file content unchanged, next to the data.
WeChatMediaMessage file(const QByteArray& data, const std::string& extension, const std::string& title,
                        const std::string& description, const QImage& thumbnail) {
  return WeChatMediaMessage::messageWithTitle(title, description, outside::WeChatFile{data, extension}, {}, {},
                                              thumbnail, {});
}

// The url becomes the app content's third field, after data and extInfo, and the extension and
// action go onto the message.
WeChatMediaMessage appContent(const QByteArray& data, const std::string& extInfo, const std::string& url,
                              const std::string& title, const std::string& description, const std::string& messageExt,
                              const std::string& action, const QImage& thumbnail) {
  return WeChatMediaMessage::messageWithTitle(title, description, outside::WeChatAppContent{data, extInfo, url},
                                              messageExt, action, thumbnail, {});
}

}  // namespace wechatmessage
