#pragma once
// The media messages the application can hand to WeChat, one maker per kind,
// shared by the messages we send and our answers to WeChat asking for one.
// The thumbnail is what WeChat shows for the message in a chat.
#include "outside/WeChatMessages.h"

#include <QByteArray>
#include <QImage>

#include <string>

namespace wechatmessage {

using outside::WeChatMediaMessage;

WeChatMediaMessage image(const QByteArray& data, const std::string& messageExt, const std::string& action,
                         const QImage& thumbnail, const std::string& mediaTag = {});
WeChatMediaMessage link(const std::string& url, const std::string& title, const std::string& description,
                        const QImage& thumbnail, const std::string& mediaTag = {});
WeChatMediaMessage music(const std::string& url, const std::string& dataUrl, const std::string& title,
                         const std::string& description, const QImage& thumbnail);
WeChatMediaMessage video(const std::string& url, const std::string& title, const std::string& description,
                         const QImage& thumbnail);
WeChatMediaMessage emotion(const QByteArray& data, const QImage& thumbnail);
WeChatMediaMessage file(const QByteArray& data, const std::string& extension, const std::string& title,
                        const std::string& description, const QImage& thumbnail);
WeChatMediaMessage appContent(const QByteArray& data, const std::string& extInfo, const std::string& url,
                              const std::string& title, const std::string& description, const std::string& messageExt,
                              const std::string& action, const QImage& thumbnail);

}  // namespace wechatmessage
