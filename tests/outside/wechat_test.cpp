#include "outside/FakeWeChatClient.h"
#include "outside/WeChatClient.h"

#include <gtest/gtest.h>

using namespace outside;

namespace {

struct ResponseRecorder : WeChatDelegate {
  std::vector<WeChatResponse> responses;
  void onResp(const WeChatResponse& r) override { responses.push_back(r); }
};

}  // namespace

TEST(WeChatClient, CurrentAppIdFollowsTheLatestRegistration) {
  std::vector<std::unique_ptr<WeChatClient>> clients;
  clients.push_back(makeDesktopWeChatClient());
  clients.push_back(std::make_unique<FakeWeChatClient>());
  for (auto& client : clients) {
    EXPECT_EQ(client->currentAppId(), "");
    client->registerApp("wx-pay");
    client->registerApp("wx-login");  // the binding screen, before its authorisation
    EXPECT_EQ(client->currentAppId(), "wx-login");
    client->registerApp("wx-pay");  // the authorisation return
    EXPECT_EQ(client->currentAppId(), "wx-pay");
  }
}

TEST(DesktopWeChatClient, RefusesRequestsThatNeedThePhoneApp) {
  auto client = makeDesktopWeChatClient();
  client->registerApp("wx-login");
  ResponseRecorder receiver;
  EXPECT_FALSE(client->sendAuthRequest({"snsapi_userinfo", "velko", ""}, nullptr, &receiver));
  EXPECT_FALSE(client->sendPayRequest(PayRequest{}));
  // Messages, answers, cards and business pages need the WeChat application.
  const WeChatOutgoing outgoing[] = {
      WeChatSendMessageRequest::requestWithText("你好", {}, true, WeChatScene::Timeline),
      WeChatGetMessageResponse::responseWithText("你好", {}, true), WeChatAddCardsRequest{{{"card1", "{}"}}},
      WeChatBusinessWebViewRequest{"gh_velko", "", 0}};
  for (const WeChatOutgoing& o : outgoing) EXPECT_FALSE(client->send(o)) << o.index();
  EXPECT_TRUE(receiver.responses.empty());
  EXPECT_FALSE(client->registerApp("")) << "an empty id is not a registration";
  EXPECT_EQ(client->currentAppId(), "wx-login");
}

TEST(DesktopWeChatClient, ReadsReturnUrlsOfTheRegisteredId) {
  const struct {
    const char* url;
    bool handled;
    WeChatResponse::Kind kind;
    int errCode;
    const char* code;
  } cases[] = {
      {"wx-login://oauth?code=abc&state=velko", true, WeChatResponse::Kind::Auth, 0, "abc"},
      {"wx-login://oauth?state=velko", true, WeChatResponse::Kind::Auth, WeChatErrorCode::kAuthDeny, ""},
      {"wx-login://pay/?ret=0&returnKey=k", true, WeChatResponse::Kind::Pay, 0, ""},
      {"wx-login://pay/?ret=-2", true, WeChatResponse::Kind::Pay, WeChatErrorCode::kUserCancel, ""},
      {"wx-login://pay/", true, WeChatResponse::Kind::Pay, WeChatErrorCode::kCommon, ""},
      {"wx-login://pay/?ret=yes", true, WeChatResponse::Kind::Pay, WeChatErrorCode::kCommon, ""},
      {"wx-login://other", false, WeChatResponse::Kind::Other, 0, ""},
      {"wx-pay://pay/?ret=0", false, WeChatResponse::Kind::Other, 0, ""},
      {"not a url", false, WeChatResponse::Kind::Other, 0, ""},
  };
  auto client = makeDesktopWeChatClient();
  client->registerApp("wx-login");
  for (const auto& c : cases) {
    ResponseRecorder receiver;
    EXPECT_EQ(client->handleOpenURL(QUrl(QString::fromLatin1(c.url)), &receiver), c.handled) << c.url;
    ASSERT_EQ(receiver.responses.size(), c.handled ? 1u : 0u) << c.url;
    if (!c.handled) continue;
    EXPECT_EQ(receiver.responses[0].kind, c.kind) << c.url;
    EXPECT_EQ(receiver.responses[0].errCode, c.errCode) << c.url;
    EXPECT_EQ(receiver.responses[0].code, c.code) << c.url;
  }
  EXPECT_FALSE(client->handleOpenURL(QUrl("wx-login://pay/?ret=0"), nullptr));
}
