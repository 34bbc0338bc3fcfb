/*
 * Records each call the WeChatClient base passes to its do-hooks and answers with the result field
 * the test set for that call. Auth requests and open-URL calls that name a receiver store it in
 * lastReceiver_. deliverResponse and deliverRequest use that receiver to play the WeChat
 * application's answers, and until such a call has happened they do nothing and answer false.
 */
#include "outside/FakeWeChatClient.h"

namespace outside {

bool FakeWeChatClient::deliverResponse(const WeChatResponse& response) {
  if (!lastReceiver_) return false;
  lastReceiver_->onResp(response);
  return true;
}

bool FakeWeChatClient::deliverRequest(const WeChatRequest& request) {
  if (!lastReceiver_) return false;
  lastReceiver_->onReq(request);
  return true;
}

bool FakeWeChatClient::doRegisterApp(const std::string& appId, const std::string& description) {
  registeredAppIds.push_back(appId);
  registeredDescriptions.push_back(description);
  return registerResult;
}

bool FakeWeChatClient::doSendAuthRequest(const SendAuthRequest& request, QObject* presenter, WeChatDelegate* receiver) {
  authCalls.push_back({request, presenter, receiver});
  // A null receiver leaves the remembered one in place, so later deliveries still reach the
  // earlier receiver.
  if (receiver) lastReceiver_ = receiver;
  return sendAuthResult;
}

bool FakeWeChatClient::doSendPayRequest(const PayRequest& request) {
  payRequests.push_back(request);
  return sendPayResult;
}

bool FakeWeChatClient::doSend(const WeChatOutgoing& outgoing) {
  sent.push_back(outgoing);
  return sendResult;
}

bool FakeWeChatClient::doHandleOpenURL(const QUrl& url, WeChatDelegate* receiver) {
  openedUrls.push_back(url);
  if (receiver) lastReceiver_ = receiver;
  if (receiver && !queuedResponses.empty()) {
    WeChatResponse response = std::move(queuedResponses.front());
    queuedResponses.pop_front();
    receiver->onResp(response);
    return true;
  }
  return handleOpenURLResult;
}

}  // namespace outside
