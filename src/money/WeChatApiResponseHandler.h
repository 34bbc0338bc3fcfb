#pragma once
// Answers to WeChat asking the application for a message (a get-message
// request): each builds the text or media message, wraps it in the answer and
// hands it to the WeChat client, answering whether the client took it.
#include <QByteArray>
#include <QImage>

#include <string>

class WeChatApiResponseHandler {
 public:
  WeChatApiResponseHandler() = delete;

  static bool respText(const std::string& text);
  static bool respImageData(const QByteArray& imageData, const std::string& messageExt, const std::string& action,
                            const QImage& thumbImage);
  static bool respLinkURL(const std::string& url, const std::string& title, const std::string& description,
                          const QImage& thumbImage);
  static bool respMusicURL(const std::string& musicUrl, const std::string& dataUrl, const std::string& title,
                           const std::string& description, const QImage& thumbImage);
  static bool respVideoURL(const std::string& videoUrl, const std::string& title, const std::string& description,
                           const QImage& thumbImage);
  static bool respEmotionData(const QByteArray& emotionData, const QImage& thumbImage);
  static bool respFileData(const QByteArray& fileData, const std::string& fileExtension, const std::string& title,
                           const std::string& description, const QImage& thumbImage);
  static bool respAppContentData(const QByteArray& data, const std::string& extInfo, const std::string& extUrl,
                                 const std::string& title, const std::string& description,
                                 const std::string& messageExt, const std::string& messageAction,
                                 const QImage& thumbImage);
};
