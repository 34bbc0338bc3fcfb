#include "outside/XmppInstantMessagingClient.h"

#include "outside/OutsideLog.h"
#include "platform/Config.h"

#include <QDateTime>

namespace outside {

namespace {

constexpr int kBlockingLimitMs = 8000;
constexpr const char* kMarkersNs = "urn:xmpp:chat-markers:0";

Error error(int code, std::string description) { return {code, std::move(description)}; }
Error notLoggedIn() { return error(ImErrorCode::kUserNotLoggedIn, "not logged in"); }

// The conversation id of a peer: the account name on our own server, the
// whole bare address on another.
std::string peerId(const std::string& jid, const std::string& ownDomain) {
  const std::string local = jidLocal(jid);
  const std::string domain = jidDomain(jid);
  if (domain == ownDomain && !local.empty()) return local;
  return local.empty() ? domain : local + "@" + domain;
}

long long stampOf(const XmlNode& stanza) {
  if (const XmlNode* delay = stanza.child("delay", "urn:xmpp:delay")) {
    const QDateTime at = QDateTime::fromString(QString::fromStdString(delay->attr("stamp")), Qt::ISODateWithMs);
    if (at.isValid()) return at.toMSecsSinceEpoch();
  }
  return QDateTime::currentMSecsSinceEpoch();
}

class XmppInstantMessagingClient final : public InstantMessagingClient {
 public:
  explicit XmppInstantMessagingClient(XmppEndpoint endpoint) : connection_(std::move(endpoint)) {
    connection_.onStanza = [this](const XmlNode& stanza) { received(stanza); };
    connection_.onEnded = [this](XmppConnection::End why, const std::string&) { ended(why); };
  }

  bool isLoggedIn() const override { return connection_.isOpen() && !username_.empty(); }
  std::string currentUsername() const override { return isLoggedIn() ? username_ : std::string(); }

 protected:
  std::optional<Error> doInitialize(const ImOptions& options) override {
    initialized_ = true;
    qCInfo(lcOutside).noquote() << "IM: XMPP server" << QString::fromStdString(connection_.endpoint().host)
                                << connection_.endpoint().port << "domain"
                                << QString::fromStdString(connection_.endpoint().domain);
    return std::nullopt;
  }

  std::optional<Error> doLogin(const std::string& username, const std::string& password) override {
    if (auto refusal = checkCredentials(username, password)) return refusal;
    if (isLoggedIn() && username == username_) return std::nullopt;
    // Another member's session ends before this one starts.
    if (isLoggedIn()) doLogout(false);
    const std::optional<Error> refused = connection_.open(username, password, kBlockingLimitMs);
    if (refused) {
      qCInfo(lcOutside) << "IM: login of" << QString::fromStdString(username) << "refused:" << refused->code
                        << QString::fromStdString(refused->description);
      return refused;
    }
    username_ = username;
    connection_.send(XmlNode("presence"));
    forEachClientDelegate([](ImClientDelegate& d) { d.connectionStateDidChange(ImConnectionState::Connected); });
    return std::nullopt;
  }

  std::optional<Error> doRegisterUser(const std::string& username, const std::string& password) override {
    if (auto refusal = checkCredentials(username, password)) return refusal;
    return connection_.registerAccount(username, password, kBlockingLimitMs);
  }

  std::optional<Error> doLogout(bool) override {
    const bool was = isLoggedIn();
    connection_.close();
    username_.clear();
    if (was) forEachClientDelegate([](ImClientDelegate& d) { d.connectionStateDidChange(ImConnectionState::Disconnected); });
    return std::nullopt;
  }

  std::optional<Error> doBindDeviceToken(const QByteArray&) override {
    if (!initialized_) return error(ImErrorCode::kNotInitialized, "client not started");
    // Desktop sessions get their messages over the open stream; there is no
    // device to wake.
    return std::nullopt;
  }

  ImResult<ImPushOptions> doGetPushOptionsFromServer() override {
    if (!isLoggedIn()) return {{}, notLoggedIn()};
    return {ImPushOptions{username_, false, false}, std::nullopt};
  }
  std::vector<ImGroup> doGetJoinedGroups() override { return {}; }
  ImResult<std::vector<ImGroup>> doGetMyGroupsFromServer() override {
    if (!isLoggedIn()) return {{}, notLoggedIn()};
    return {};
  }
  std::vector<std::string> doGetGroupsWithoutPushNotification() override { return {}; }

  void doSendMessage(const ImMessage& message, SendCompletion completion) override {
    if (message.conversationId.empty()) {
      ImMessage failed = message;
      failed.status = ImMessageStatus::Failed;
      if (completion) completion(failed, error(ImErrorCode::kGeneral, "message without a conversation"));
      return;
    }
    // Kept even when it cannot go, as failed, so the member can send it again.
    ImMessage stored = storeOutgoing(message, username_, ImMessageStatus::Delivering);
    const bool sent = isLoggedIn() && connection_.send(chatMessageStanza(stored, jidOf(stored.conversationId)));
    stored = storeOutgoing(stored, username_, sent ? ImMessageStatus::Succeed : ImMessageStatus::Failed);
    if (completion) completion(stored, sent ? std::nullopt : std::optional<Error>(notLoggedIn()));
  }

  std::optional<Error> doSendMessageReadAck(const ImMessage& message) override {
    if (!isLoggedIn()) return notLoggedIn();
    if (auto missing = storeReadAck(message)) return missing;
    XmlNode marker("message");
    marker.set("to", jidOf(message.from.empty() ? message.conversationId : message.from)).set("type", "chat");
    marker.add(XmlNode("displayed", kMarkersNs)).set("id", message.messageId);
    connection_.send(marker);
    return std::nullopt;
  }

  std::optional<Error> doLeaveChatroom(const std::string&) override {
    if (!isLoggedIn()) return notLoggedIn();
    return std::nullopt;
  }

 private:
  std::string jidOf(const std::string& id) const {
    return id.find('@') == std::string::npos ? connection_.bareJid(id) : id;
  }

  std::optional<Error> checkCredentials(const std::string& username, const std::string& password) const {
    if (!initialized_) return error(ImErrorCode::kNotInitialized, "client not started");
    if (username.empty()) return error(ImErrorCode::kInvalidUsername, "empty user name");
    if (password.empty()) return error(ImErrorCode::kInvalidPassword, "empty password");
    return std::nullopt;
  }

  void received(const XmlNode& stanza) {
    const std::string& domain = connection_.endpoint().domain;
    if (stanza.name == "message") return receivedMessage(stanza, domain);
    if (stanza.name == "presence") return receivedPresence(stanza, domain);
    if (stanza.name == "iq" && (stanza.attr("type") == "get" || stanza.attr("type") == "set")) {
      // Requests we do not serve are refused, as the protocol asks.
      XmlNode refusal("iq");
      refusal.set("type", "error").set("id", stanza.attr("id")).set("to", stanza.attr("from"));
      refusal.add(XmlNode("error")).set("type", "cancel").add(
          XmlNode("service-unavailable", "urn:ietf:params:xml:ns:xmpp-stanzas"));
      connection_.send(refusal);
    }
  }

  void receivedMessage(const XmlNode& stanza, const std::string& domain) {
    const std::string peer = peerId(stanza.attr("from"), domain);
    if (const XmlNode* displayed = stanza.child("displayed", kMarkersNs)) {
      if (auto conversation = store_.get(peer, ConversationType::Chat, false)) {
        for (ImMessage m : conversation->allMessages()) {
          if (m.messageId != displayed->attr("id") || m.direction != ImMessageDirection::Send) continue;
          m.isReadAcked = true;
          conversation->updateMessage(m);
          forEachChatManagerDelegate([&m](ImChatManagerDelegate& d) { d.messagesDidRead({m}); });
        }
      }
    }
    if (const XmlNode* x = stanza.child("x", "http://jabber.org/protocol/muc#user")) {
      if (const XmlNode* invite = x->child("invite")) {
        const std::string inviter = peerId(invite->attr("from"), domain);
        const std::string reason = invite->childText("reason");
        forEachGroupManagerDelegate([&](ImGroupManagerDelegate& d) { d.groupInvitationDidReceive(peer, inviter, reason); });
        return;
      }
    }
    if (const XmlNode* direct = stanza.child("x", "jabber:x:conference")) {
      const std::string group = peerId(direct->attr("jid"), domain);
      forEachGroupManagerDelegate([&](ImGroupManagerDelegate& d) {
        d.groupInvitationDidReceive(group, peer, direct->attr("reason"));
      });
      return;
    }
    std::optional<ImMessage> message = receivedChatMessage(stanza, domain);
    if (!message) return;
    message->to = username_;
    if (auto conversation = store_.get(message->conversationId, ConversationType::Chat, true))
      conversation->appendMessage(*message);
    forEachChatManagerDelegate([&message](ImChatManagerDelegate& d) { d.messagesDidReceive({*message}); });
  }

  void receivedPresence(const XmlNode& stanza, const std::string& domain) {
    const std::string type = stanza.attr("type");
    const std::string peer = peerId(stanza.attr("from"), domain);
    if (type == "subscribed") {
      forEachContactManagerDelegate([&peer](ImContactManagerDelegate& d) { d.friendRequestDidApprove(peer); });
    } else if (type == "unsubscribed") {
      forEachContactManagerDelegate([&peer](ImContactManagerDelegate& d) { d.friendRequestDidDecline(peer); });
    } else if (type == "subscribe") {
      const std::string text = stanza.childText("status");
      forEachContactManagerDelegate([&](ImContactManagerDelegate& d) { d.friendRequestDidReceive(peer, text); });
    }
  }

  void ended(XmppConnection::End why) {
    username_.clear();
    switch (why) {
      case XmppConnection::End::Conflict:
        forEachClientDelegate([](ImClientDelegate& d) { d.userAccountDidLoginFromOtherDevice(); });
        break;
      case XmppConnection::End::AccountRemoved:
        forEachClientDelegate([](ImClientDelegate& d) { d.userAccountDidRemoveFromServer(); });
        break;
      default:
        break;
    }
    forEachClientDelegate([](ImClientDelegate& d) { d.connectionStateDidChange(ImConnectionState::Disconnected); });
  }

  XmppConnection connection_;
  bool initialized_ = false;
  std::string username_;
};

}  // namespace

XmlNode chatMessageStanza(const ImMessage& message, const std::string& toJid) {
  XmlNode stanza("message");
  stanza.set("to", toJid).set("type", "chat").set("id", message.messageId);
  stanza.add(XmlNode("body")).text = message.bodyType == ImBodyType::Text ? message.text : message.remotePath;
  if (message.ext.is_object() && !message.ext.empty()) stanza.add(XmlNode("ext", kImExtensionNs)).text = message.ext.dump();
  if (message.bodyType == ImBodyType::Image && !message.remotePath.empty())
    stanza.add(XmlNode("x", "jabber:x:oob")).add(XmlNode("url")).text = message.remotePath;
  stanza.add(XmlNode("markable", "urn:xmpp:chat-markers:0"));
  return stanza;
}

std::optional<ImMessage> receivedChatMessage(const XmlNode& stanza, const std::string& ownDomain) {
  const std::string type = stanza.attr("type");
  if (type == "error" || type == "groupchat" || type == "headline") return std::nullopt;
  const XmlNode* body = stanza.child("body");
  if (!body) return std::nullopt;
  ImMessage message;
  message.messageId = stanza.attr("id");
  if (message.messageId.empty()) message.messageId = "in-" + std::to_string(QDateTime::currentMSecsSinceEpoch());
  message.conversationId = peerId(stanza.attr("from"), ownDomain);
  message.from = message.conversationId;
  message.direction = ImMessageDirection::Receive;
  message.status = ImMessageStatus::Succeed;
  message.timestamp = stampOf(stanza);
  message.text = body->text;
  const XmlNode* oob = stanza.child("x", "jabber:x:oob");
  const std::string url = oob ? oob->childText("url") : std::string();
  if (!url.empty() && url == body->text) {
    message.bodyType = ImBodyType::Image;
    message.remotePath = url;
    message.text.clear();
  }
  if (const XmlNode* ext = stanza.child("ext", kImExtensionNs)) {
    const std::optional<Json> fields = json::parse(ext->text);
    if (fields && fields->is_object()) message.ext = *fields;
  }
  return message;
}

std::unique_ptr<InstantMessagingClient> makeXmppInstantMessagingClient(XmppEndpoint endpoint) {
  return std::make_unique<XmppInstantMessagingClient>(std::move(endpoint));
}

}  // namespace outside

namespace outside {

std::unique_ptr<InstantMessagingClient> makeConfiguredInstantMessagingClient() {
  const platform::Config& config = platform::Config::current();
  const std::string server = config.value("im.server");
  if (server.empty()) {
    qCWarning(lcOutside) << "IM: no chat server configured (im.server): the chat runs inside this program only, "
                            "and no one answers it";
    return makeDesktopInstantMessagingClient();
  }
  XmppEndpoint endpoint;
  endpoint.host = server;
  endpoint.port = std::atoi(config.value("im.port").c_str());
  endpoint.domain = config.value("im.domain").empty() ? server : config.value("im.domain");
  return makeXmppInstantMessagingClient(std::move(endpoint));
}

}  // namespace outside
