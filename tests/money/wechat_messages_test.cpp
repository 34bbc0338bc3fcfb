// What the application can hand to WeChat besides payments: each message
// sender and each answer to WeChat's request for a message, as the WeChat
// client receives it; cards; and a business account's page after its own
// registration.
#include "money/WeChatApiRequestHandler.h"
#include "money/WeChatApiResponseHandler.h"
#include "outside/FakeClients.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Handler = WeChatApiRequestHandler;
using Answer = WeChatApiResponseHandler;
using outside::WeChatScene;

// Visit inherits every lambda's call operator, so one std::visit covers each alternative. With no
// deduction guide, Visit{...} relies on C++20 aggregate deduction.
template <class... F>
struct Visit : F... {
  using F::operator()...;
};

// Converts byte payloads for the expected texts, where the test data "DATA" reads back as "DATA".
std::string str(const QByteArray& bytes) { return bytes.toStdString(); }

// Renders the media object as kind(fields), for example a WeChatFile with data "DATA" and
// extension "txt" becomes "file(DATA.txt)", and an empty variant becomes "none".
std::string object(const outside::WeChatMediaObject& o) {
  return std::visit(Visit{[](std::monostate) { return std::string("none"); },
                          [](const outside::WeChatImage& i) { return "image(" + str(i.data) + ")"; },
                          [](const outside::WeChatWebPage& w) { return "page(" + w.url + ")"; },
                          [](const outside::WeChatMusic& m) { return "music(" + m.url + "," + m.dataUrl + ")"; },
                          [](const outside::WeChatVideo& v) { return "video(" + v.url + ")"; },
                          [](const outside::WeChatEmoticon& e) { return "emoticon(" + str(e.data) + ")"; },
                          [](const outside::WeChatFile& f) { return "file(" + str(f.data) + "." + f.extension + ")"; },
                          [](const outside::WeChatAppContent& a) {
                            return "app(" + str(a.data) + "," + a.extInfo + "," + a.url + ")";
                          }},
                    o);
}

// One line per field, so a table row reads as what WeChat gets.
std::string message(bool isText, const std::string& text, const outside::WeChatMediaMessage& m) {
  // A text message shows only its text, and the media fields are not printed.
  if (isText) return "text:" + text;
  // Every media field is printed, empty ones as "title=" and so on, so each case also checks which
  // fields stay empty. The thumbnail is reduced to its width: 24 for the test image and 0 for a
  // null QImage.
  return object(m.object) + " title=" + m.title + " desc=" + m.description + " ext=" + m.messageExt +
         " action=" + m.messageAction + " tag=" + m.mediaTag + " thumb=" + std::to_string(m.thumbnail.width());
}

// Each kind of outgoing item gets its own prefix. Sends get "to" with the scene number, replies to
// WeChat's request get "answer", card requests get "cards" with id/ext pairs, and business pages
// get "page" with user name, ext message and web type.
std::string describeOutgoing(const outside::WeChatOutgoing& outgoing) {
  return std::visit(
      Visit{[](const outside::WeChatSendMessageRequest& r) {
              // The scene is printed as its integer value; the cases expect Session as 0, Timeline
              // as 1 and Favorite as 2.
              return "to " + std::to_string(static_cast<int>(r.scene)) + " " + message(r.isText, r.text, r.message);
            },
            [](const outside::WeChatGetMessageResponse& r) { return "answer " + message(r.isText, r.text, r.message); },
            [](const outside::WeChatAddCardsRequest& r) {
              std::string cards = "cards";
              for (const auto& c : r.cards) cards += " " + c.cardId + "/" + c.extMsg;
              return cards;
            },
            [](const outside::WeChatBusinessWebViewRequest& r) {
              return "page " + r.userName + " " + r.extMsg + " " + std::to_string(r.webType);
            }},
      outgoing);
}

TEST(WeChatMessages, EachSenderAndAnswerHandsWeChatItsMessage) {
  outside::ScopedFakeClients clients;
  // The thumbnail's pixels are never filled or compared; only its width reaches the expected text.
  const QImage thumb(24, 24, QImage::Format_RGB32);
  const QByteArray data("DATA");
  // Each case pairs a call that returns the handler's result with the exact text the fake client
  // must record.
  const struct {
    const char* name;
    std::function<bool()> call;
    std::string expected;
  } cases[] = {
      {"text", [&] { return Handler::sendText("你好", WeChatScene::Timeline); }, "to 1 text:你好"},
      {"image", [&] { return Handler::sendImageData(data, "TAG", "EXT", "ACT", thumb, WeChatScene::Session); },
       "to 0 image(DATA) title= desc= ext=EXT action=ACT tag=TAG thumb=24"},
      {"link", [&] { return Handler::sendLinkURL("http://v.example", "TAG", "T", "D", thumb, WeChatScene::Favorite); },
       "to 2 page(http://v.example) title=T desc=D ext= action= tag=TAG thumb=24"},
      {"music", [&] { return Handler::sendMusicURL("http://m", "http://m.mp3", "T", "D", thumb, WeChatScene::Session); },
       "to 0 music(http://m,http://m.mp3) title=T desc=D ext= action= tag= thumb=24"},
      {"video", [&] { return Handler::sendVideoURL("http://v", "T", "D", thumb, WeChatScene::Session); },
       "to 0 video(http://v) title=T desc=D ext= action= tag= thumb=24"},
      {"emotion", [&] { return Handler::sendEmotionData(data, thumb, WeChatScene::Session); },
       "to 0 emoticon(DATA) title= desc= ext= action= tag= thumb=24"},
      {"file, whatever its extension", [&] { return Handler::sendFileData(data, "docx", "T", "D", thumb, WeChatScene::Session); },
       "to 0 file(DATA.pdf) title=T desc=D ext= action= tag= thumb=24"},
      {"file without an extension", [&] { return Handler::sendFileData(data, "", "T", "D", {}, WeChatScene::Session); },
       "to 0 file(DATA.pdf) title=T desc=D ext= action= tag= thumb=0"},
      {"app content",
       [&] { return Handler::sendAppContentData(data, "INFO", "http://a", "T", "D", "EXT", "ACT", thumb, WeChatScene::Session); },
       "to 0 app(DATA,INFO,http://a) title=T desc=D ext=EXT action=ACT tag= thumb=24"},
      {"answer text", [&] { return Answer::respText("好的"); }, "answer text:好的"},
      {"answer image", [&] { return Answer::respImageData(data, "EXT", "ACT", thumb); },
       "answer image(DATA) title= desc= ext=EXT action=ACT tag= thumb=24"},
      {"answer link", [&] { return Answer::respLinkURL("http://v.example", "T", "D", thumb); },
       "answer page(http://v.example) title=T desc=D ext= action= tag= thumb=24"},
      {"answer music", [&] { return Answer::respMusicURL("http://m", "http://m.mp3", "T", "D", thumb); },
       "answer music(http://m,http://m.mp3) title=T desc=D ext= action= tag= thumb=24"},
      {"answer video", [&] { return Answer::respVideoURL("http://v", "T", "D", thumb); },
       "answer video(http://v) title=T desc=D ext= action= tag= thumb=24"},
      {"answer emotion", [&] { return Answer::respEmotionData(data, thumb); },
       "answer emoticon(DATA) title= desc= ext= action= tag= thumb=24"},
      {"answer file", [&] { return Answer::respFileData(data, "txt", "T", "D", thumb); },
       "answer file(DATA.txt) title=T desc=D ext= action= tag= thumb=24"},
      {"answer app content", [&] { return Answer::respAppContentData(data, "INFO", "http://a", "T", "D", "EXT", "ACT", thumb); },
       "answer app(DATA,INFO,http://a) title=T desc=D ext=EXT action=ACT tag= thumb=24"},
      {"cards", [&] { return Handler::addCardsToCardPackage({{"c1", "{\"code\":\"1\"}"}, {"c2", ""}}); },
       "cards c1/{\"code\":\"1\"} c2/"},
  };
  // Each case runs twice: first with the client accepting, where exactly one item must go out and
  // read as expected, then with it refusing, where the call must return false.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // sent is cleared per case so the recorded item is at index 0. The refused second call's item
    // is left in sent and never compared.
    clients.wechat.sent.clear();
    clients.wechat.sendResult = true;
    EXPECT_TRUE(c.call());
    ASSERT_EQ(clients.wechat.sent.size(), 1u);
    EXPECT_EQ(describeOutgoing(clients.wechat.sent[0]), c.expected);
    clients.wechat.sendResult = false;
    EXPECT_FALSE(c.call()) << "the client's answer is the caller's";
  }
}

// The business page must register the given app id and description exactly once before one page
// request goes out with the user name, ext message and web type 0.
TEST(WeChatMessages, BusinessPageRegistersItsOwnIdFirst) {
  outside::ScopedFakeClients clients;
  EXPECT_TRUE(Handler::jumpToBizWebviewWithAppID("wx-biz", "Velko", "gh_velko", "from-app"));
  ASSERT_EQ(clients.wechat.registeredAppIds.size(), 1u);
  EXPECT_EQ(clients.wechat.registeredAppIds[0], "wx-biz");
  EXPECT_EQ(clients.wechat.registeredDescriptions[0], "Velko");
  ASSERT_EQ(clients.wechat.sent.size(), 1u);
  // The web type printed is 0 although the call passes no type.
  EXPECT_EQ(describeOutgoing(clients.wechat.sent[0]), "page gh_velko from-app 0");
}

}  // namespace
