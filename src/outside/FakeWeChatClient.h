#pragma once
// Scriptable WeChat client for tests: records every call, answers with the
// results a test sets, and plays the WeChat application's answers.
#include "outside/WeChatClient.h"

#include <deque>
#include <vector>

namespace outside {

class FakeWeChatClient final : public WeChatClient {
 public:
  struct AuthCall {
    SendAuthRequest request;
    QObject* presenter = nullptr;
    WeChatDelegate* receiver = nullptr;
  };

  std::string currentAppId() const override { return registeredAppIds.empty() ? std::string() : registeredAppIds.back(); }

  // Answers of the calls.
  bool registerResult = true;
  bool sendAuthResult = true;
  bool sendPayResult = true;
  bool sendResult = true;
  // Answer of handleOpenURL when no response is queued.
  bool handleOpenURLResult = false;

  // The next handleOpenURL with a receiver delivers the oldest queued response
  // to it and answers true, as the client does with a WeChat return URL.
  void queueResponse(WeChatResponse response) { queuedResponses.push_back(std::move(response)); }
  // Delivers a response or request to the receiver of the latest call that
  // named one; false when there is none.
  bool deliverResponse(const WeChatResponse& response);
  bool deliverRequest(const WeChatRequest& request);

  std::vector<std::string> registeredAppIds;
  std::vector<std::string> registeredDescriptions;  // one per registration
  std::vector<WeChatOutgoing> sent;
  std::vector<AuthCall> authCalls;
  std::vector<PayRequest> payRequests;
  std::vector<QUrl> openedUrls;
  std::deque<WeChatResponse> queuedResponses;

 protected:
  bool doRegisterApp(const std::string& appId, const std::string& description) override;
  bool doSendAuthRequest(const SendAuthRequest& request, QObject* presenter, WeChatDelegate* receiver) override;
  bool doSendPayRequest(const PayRequest& request) override;
  bool doSend(const WeChatOutgoing& outgoing) override;
  bool doHandleOpenURL(const QUrl& url, WeChatDelegate* receiver) override;

 private:
  WeChatDelegate* lastReceiver_ = nullptr;
};

}  // namespace outside
