#include "outside/WeChatClient.h"

#include "outside/EventLog.h"
#include "outside/OutsideLog.h"
#include "outside/StandInPage.h"
#include "platform/Config.h"

#include <QUrlQuery>

#include <iterator>

namespace outside {

// Delegates with an empty description, so both overloads log and register the same way.
bool WeChatClient::registerApp(const std::string& appId) { return registerApp(appId, std::string()); }

bool WeChatClient::registerApp(const std::string& appId, const std::string& description) {
  EventLog::shared().append("wechat.registerApp:" + appId);
  return doRegisterApp(appId, description);
}

bool WeChatClient::sendAuthRequest(const SendAuthRequest& request, QObject* presenter, WeChatDelegate* receiver) {
  EventLog::shared().append("wechat.sendAuthRequest:" + request.scope);
  return doSendAuthRequest(request, presenter, receiver);
}

bool WeChatClient::sendPayRequest(const PayRequest& request) {
  EventLog::shared().append("wechat.sendPayRequest");
  return doSendPayRequest(request);
}

namespace {
// What the log calls each kind of outgoing request.
const char* outgoingName(const WeChatOutgoing& outgoing) {
  static constexpr const char* kNames[] = {"message", "message answer", "cards", "business page"};
  // Stops the build if WeChatOutgoing gains an alternative without a name; the names must follow
  // the alternatives' order, since index() picks them.
  static_assert(std::size(kNames) == std::variant_size_v<WeChatOutgoing>);
  return kNames[outgoing.index()];
}
}  // namespace

bool WeChatClient::send(const WeChatOutgoing& outgoing) {
  EventLog::shared().append(std::string("wechat.send:") + outgoingName(outgoing));
  return doSend(outgoing);
}

bool WeChatClient::handleOpenURL(const QUrl& url, WeChatDelegate* receiver) {
  // The URL may carry an authorisation code: only the event name is logged.
  EventLog::shared().append("wechat.handleOpenURL");
  return doHandleOpenURL(url, receiver);
}

std::string WeChatClient::makeAuthState() {
  pendingAuthState_ = freshReturnState();
  return pendingAuthState_;
}

bool WeChatClient::acceptAuthState(const std::string& state) {
  // An empty pending state rejects everything, so once the state is cleared even an empty returned
  // state does not match.
  if (pendingAuthState_.empty() || state != pendingAuthState_) return false;
  pendingAuthState_.clear();  // one answer per request: a replayed return is not ours
  return true;
}

void WeChatClient::endAuthorisation() {
  pendingAuthState_.clear();
  // Goes through the public registerApp, so this re-registration is logged like any other; an
  // unset wechat.payAppId arrives as an empty id, which the desktop client ignores.
  registerApp(platform::Config::current().value("wechat.payAppId"));
}

namespace {

std::string item(const QUrlQuery& query, const char* key) {
  return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).toStdString();
}

// The result code of a return; a missing or unreadable one is a failure, never a success.
int resultCode(const QUrlQuery& query, int whenAbsent) {
  // With no ret the result is whenAbsent; ret=-2 gives -2, and ret=abc, which toInt cannot read,
  // gives kCommon (-1).
  if (!query.hasQueryItem(QStringLiteral("ret"))) return whenAbsent;
  bool ok = false;
  const int code = query.queryItemValue(QStringLiteral("ret")).toInt(&ok);
  return ok ? code : WeChatErrorCode::kCommon;
}

class DesktopWeChatClient final : public WeChatClient {
 public:
  std::string currentAppId() const override { return appId_; }

 protected:
  bool doRegisterApp(const std::string& appId, const std::string&) override {
    if (appId.empty()) {
      qCWarning(lcOutside) << "WeChat: registration without an application id ignored; check the configuration";
      return false;
    }
    appId_ = appId;
    qCInfo(lcOutside) << "WeChat: registered" << QString::fromStdString(appId);
    return true;
  }

  // The answer returns through handleOpenURL, which names its own receiver.
  bool doSendAuthRequest(const SendAuthRequest& request, QObject*, WeChatDelegate*) override {
    // Returns false when wechat.authPageUrl is unset or the browser did not open the page;
    // request.state is sent exactly as given.
    return openStandInPage("wechat.authPageUrl",
                           {{"appid", appId_}, {"scope", request.scope}, {"state", request.state}},
                           "WeChat: sign-in");
  }

  bool doSendPayRequest(const PayRequest& request) override {
    // The timestamp is sent as decimal text; every other prepay field passes unchanged.
    return openStandInPage("wechat.payPageUrl",
                           {{"appid", appId_},
                            {"partnerid", request.partnerId},
                            {"prepayid", request.prepayId},
                            {"noncestr", request.nonceStr},
                            {"timestamp", std::to_string(request.timeStamp)},
                            {"package", request.package},
                            {"sign", request.sign}},
                           "WeChat: payment");
  }

  bool doSend(const WeChatOutgoing& outgoing) override {
    qCWarning(lcOutside).noquote() << "WeChat: no WeChat application on this desktop; not sent:"
                                   << outgoingName(outgoing);
    return false;
  }

  // Return URLs use the registered id as scheme:
  //   <appId>://oauth?code=..&state=..&lang=..&country=..[&ret=..]
  //   <appId>://pay/?ret=..&returnKey=..
  // so a developer can hand the application such a URL to play the WeChat side.
  bool doHandleOpenURL(const QUrl& url, WeChatDelegate* receiver) override {
    if (appId_.empty() || url.scheme().compare(QString::fromStdString(appId_), Qt::CaseInsensitive) != 0) return false;
    const QUrlQuery query(url);
    WeChatResponse response;
    if (url.host() == QLatin1String("oauth")) {
      response.kind = WeChatResponse::Kind::Auth;
      response.code = item(query, "code");
      response.state = item(query, "state");
      response.lang = item(query, "lang");
      response.country = item(query, "country");
      // Without ret, a present code counts as kSuccess and a missing one as kAuthDeny (-4); the
      // state is copied as it came and is not checked here.
      response.errCode = resultCode(query, response.code.empty() ? WeChatErrorCode::kAuthDeny : WeChatErrorCode::kSuccess);
    } else if (url.host() == QLatin1String("pay")) {
      response.kind = WeChatResponse::Kind::Pay;
      response.returnKey = item(query, "returnKey");
      // A payment return without ret counts as a failure (kCommon).
      response.errCode = resultCode(query, WeChatErrorCode::kCommon);
    } else {
      return false;
    }
    // Checked after parsing, so only a recognised WeChat return that has no receiver is logged and
    // dropped.
    if (!receiver) {
      qCWarning(lcOutside) << "WeChat: a return URL arrived without a receiver; dropped";
      return false;
    }
    receiver->onResp(response);
    return true;
  }

 private:
  std::string appId_;
};

}  // namespace

std::unique_ptr<WeChatClient> makeDesktopWeChatClient() { return std::make_unique<DesktopWeChatClient>(); }

}  // namespace outside
