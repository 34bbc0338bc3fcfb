#pragma once
// What the application can hand to the WeChat application besides payments
// and sign-ins: messages (text, or a media message holding one picture, page,
// song, video, emoticon, file or piece of application content) sent to a
// chat, the timeline or the favourites, answers to WeChat asking us for a
// message, cards for the card package, and a jump to a business account's
// web page.
#include <QByteArray>
#include <QImage>

#include <string>
#include <variant>
#include <vector>

namespace outside {

// Where a message goes.
enum class WeChatScene { Session = 0, Timeline = 1, Favorite = 2 };

struct WeChatImage {
  QByteArray data;
};
struct WeChatWebPage {
  std::string url;
};
struct WeChatMusic {
  std::string url;      // the song's page
  std::string dataUrl;  // the song itself
};
struct WeChatVideo {
  std::string url;
};
struct WeChatEmoticon {
  QByteArray data;
};
struct WeChatFile {
  QByteArray data;
  std::string extension;
};
// Application content: data and information for our own application when
// the member opens the message, and a page address for those without it.
struct WeChatAppContent {
  QByteArray data;
  std::string extInfo;
  std::string url;
};
using WeChatMediaObject = std::variant<std::monostate, WeChatImage, WeChatWebPage, WeChatMusic, WeChatVideo,
                                       WeChatEmoticon, WeChatFile, WeChatAppContent>;

// A media message: its object with the texts and the thumbnail shown for it.
struct WeChatMediaMessage {
  std::string title;
  std::string description;
  WeChatMediaObject object;
  std::string messageExt;
  std::string messageAction;
  QImage thumbnail;
  std::string mediaTag;

  static WeChatMediaMessage messageWithTitle(const std::string& title, const std::string& description,
                                             WeChatMediaObject object, const std::string& messageExt,
                                             const std::string& messageAction, const QImage& thumbnail,
                                             const std::string& mediaTag);
};

// A message sent to a scene: the text when isText, the media message otherwise.
struct WeChatSendMessageRequest {
  bool isText = false;
  std::string text;
  WeChatMediaMessage message;
  WeChatScene scene = WeChatScene::Session;

  static WeChatSendMessageRequest requestWithText(const std::string& text, const WeChatMediaMessage& message,
                                                  bool isText, WeChatScene scene);
};

// Our answer to WeChat asking for a message: the text when isText, the media
// message otherwise.
struct WeChatGetMessageResponse {
  bool isText = false;
  std::string text;
  WeChatMediaMessage message;

  static WeChatGetMessageResponse responseWithText(const std::string& text, const WeChatMediaMessage& message,
                                                   bool isText);
};

// Cards for the member's card package.
struct WeChatCard {
  std::string cardId;
  std::string extMsg;
};
struct WeChatAddCardsRequest {
  std::vector<WeChatCard> cards;
};

// Opens a business account's web page inside WeChat.
struct WeChatBusinessWebViewRequest {
  std::string userName;
  std::string extMsg;
  int webType = 0;
};

// Anything of the above, as the client sends it.
using WeChatOutgoing =
    std::variant<WeChatSendMessageRequest, WeChatGetMessageResponse, WeChatAddCardsRequest, WeChatBusinessWebViewRequest>;

}  // namespace outside
