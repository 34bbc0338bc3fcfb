#pragma once
// The WeChat client: registration with an application id, the sign-in
// authorisation request, the payment request built from the prepay fields the
// service sends, messages, cards and business pages handed to the WeChat
// application, and the return URL that carries the WeChat application's
// answer back to a receiver.
#include "outside/WeChatMessages.h"

#include <QUrl>

#include <cstdint>
#include <memory>
#include <string>

class QObject;

namespace outside {

// Error codes carried by a WeChat response.
struct WeChatErrorCode {
  static constexpr int kSuccess = 0;
  static constexpr int kCommon = -1;
  static constexpr int kUserCancel = -2;
  static constexpr int kSentFail = -3;
  static constexpr int kAuthDeny = -4;
  static constexpr int kUnsupported = -5;
};

// A request that the WeChat application sends to us.
struct WeChatRequest {
  enum class Kind { GetMessage, ShowMessage, LaunchFromWeChat, Other };
  Kind kind = Kind::Other;
  std::string openId;
  std::string lang;
  std::string country;
  std::string messageExt;
};

// The WeChat application's answer to one of our requests. Only the fields of
// its kind are filled: code, state, lang and country for Auth (code is a
// one-time credential and never logged), returnKey for Pay.
struct WeChatResponse {
  enum class Kind { SendMessage, Auth, AddCard, Pay, Other };
  Kind kind = Kind::Other;
  int errCode = WeChatErrorCode::kSuccess;
  std::string errStr;
  std::string code;
  std::string state;
  std::string lang;
  std::string country;
  std::string returnKey;
};

// Receiver of WeChat requests and responses; both are optional to handle.
class WeChatDelegate {
 public:
  virtual ~WeChatDelegate() = default;
  virtual void onReq(const WeChatRequest& request) {}
  virtual void onResp(const WeChatResponse& response) {}
};

struct SendAuthRequest {
  std::string scope;
  std::string state;
  std::string openId;
};

// A payment request: the service's prepay fields, unchanged.
struct PayRequest {
  std::string partnerId;
  std::string prepayId;
  std::string nonceStr;
  std::uint32_t timeStamp = 0;
  std::string package;
  std::string sign;
};

class WeChatClient {
 public:
  virtual ~WeChatClient() = default;

  // Registers with an application id; a later registration replaces it.
  bool registerApp(const std::string& appId);
  // The same with the description WeChat shows for the application.
  bool registerApp(const std::string& appId, const std::string& description);
  // The id of the latest registration ("" before any).
  virtual std::string currentAppId() const = 0;
  // Asks the WeChat application for a sign-in; presenter is the screen that
  // asks (may be null). The answer arrives later through handleOpenURL.
  // request.state should come from makeAuthState().
  bool sendAuthRequest(const SendAuthRequest& request, QObject* presenter, WeChatDelegate* receiver);
  // Hands a payment to the WeChat application; the answer arrives through handleOpenURL.
  bool sendPayRequest(const PayRequest& request);
  // Hands a message, an answer to WeChat's request for one, cards or a
  // business page to the WeChat application; true when it took it.
  bool send(const WeChatOutgoing& outgoing);
  // Reads a return URL; true when it was WeChat's and was delivered to receiver.
  bool handleOpenURL(const QUrl& url, WeChatDelegate* receiver);

  // A sign-in answer is only as good as the proof that we asked for it: a
  // fresh, unguessable state for each authorisation request, remembered until
  // its answer comes back (a newer one replaces it).
  std::string makeAuthState();
  // True, once, for the answer that carries the remembered state; false for
  // another state or when no authorisation is pending.
  bool acceptAuthState(const std::string& state);
  // True while an authorisation request waits for its answer.
  bool authorisationPending() const { return !pendingAuthState_.empty(); }
  // WeChat Pay answers only the payment id ("wechat.payAppId"), so the
  // sign-in id may stay registered only while an authorisation is under way.
  // However one ends (answered, refused, never sent, or its screen left), the
  // payment id is registered again and a later answer no longer counts.
  void endAuthorisation();

 protected:
  virtual bool doRegisterApp(const std::string& appId, const std::string& description) = 0;
  virtual bool doSendAuthRequest(const SendAuthRequest& request, QObject* presenter, WeChatDelegate* receiver) = 0;
  virtual bool doSendPayRequest(const PayRequest& request) = 0;
  virtual bool doSend(const WeChatOutgoing& outgoing) = 0;
  virtual bool doHandleOpenURL(const QUrl& url, WeChatDelegate* receiver) = 0;

 private:
  std::string pendingAuthState_;
};

// This platform has no WeChat application: registration is kept and return
// URLs of the registered id are read. A payment or sign-in request opens the
// configured stand-in page ("wechat.payPageUrl", "wechat.authPageUrl") in the
// desktop's browser, which returns through those URLs; without one the request
// is refused with a log line. Messages, cards and business pages need the
// WeChat application itself: they are refused with a log line saying so.
std::unique_ptr<WeChatClient> makeDesktopWeChatClient();

}  // namespace outside
