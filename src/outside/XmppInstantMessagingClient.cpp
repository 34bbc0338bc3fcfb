/*
 * Implements the chat client over an XMPP transport taken from the chat module. Login opens the
 * transport with a blocking call and announces presence. Outgoing messages are stored before they
 * are sent, and pictures are first uploaded through XmppFileUpload. Every incoming stanza goes
 * through received(), which routes it to a waiting iq, to an archive query, or to message and
 * presence handling. Stanzas may be held while the file store is learnt. Everything tied to a
 * session (iq waiters, archive paging, held stanzas, the file store) is dropped by forgetSession
 * on logout, on the end of a session and on destruction. The file also builds and reads chat
 * stanzas and makes clients from explicit arguments or from the configuration.
 */
#include "outside/XmppInstantMessagingClient.h"

#include "outside/OutsideLog.h"
#include "outside/XmppFileUpload.h"
#include "outside/XmppModule.h"
#include "platform/Config.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <map>

namespace outside {

namespace {

// This limit bounds a blocking open or registration, the wait for each iq answer, and how long
// stanzas are held while the store is learnt.
constexpr int kBlockingLimitMs = 8000;
// What may wait while the file store is learnt; past it, stanzas are taken
// as they come.
constexpr std::size_t kMaxHeldStanzas = 500;
// These are the chat-markers, message archive (MAM) and result-set paging namespaces.
constexpr const char* kMarkersNs = "urn:xmpp:chat-markers:0";
constexpr const char* kMamNs = "urn:xmpp:mam:2";
constexpr const char* kRsmNs = "http://jabber.org/protocol/rsm";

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
  // The time in the delay element (a stored or forwarded message) is used when it parses;
  // otherwise the message is stamped with the time of arrival.
  if (const XmlNode* delay = stanza.child("delay", "urn:xmpp:delay")) {
    const QDateTime at = QDateTime::fromString(QString::fromStdString(delay->attr("stamp")), Qt::ISODateWithMs);
    if (at.isValid()) return at.toMSecsSinceEpoch();
  }
  return QDateTime::currentMSecsSinceEpoch();
}

// A body that is the address of a picture in our own server's file store:
// named by the out-of-band element, or bare (as clients that send no
// out-of-band element write it) ending as a picture file does. Pictures are
// fetched from nowhere else: a contact's link to any other address would make
// the program fetch it, and tell that host where the member is.
bool isPictureInStore(const std::string& body, bool outOfBand, const ChatFileStore* store) {
  const QUrl url(QString::fromStdString(body), QUrl::StrictMode);
  // The store check comes first, so no address outside the store is ever taken as a picture,
  // whatever its ending.
  if (!store || !store->holds(url)) return false;
  if (outOfBand) return true;
  static const QStringList pictures = {".jpg", ".jpeg", ".png", ".gif", ".webp", ".bmp"};
  const QString path = url.path().toLower();
  return std::any_of(pictures.begin(), pictures.end(), [&](const QString& s) { return path.endsWith(s); });
}

// A message, live or from the archive, whose body is a web address: perhaps
// a picture in the file store.
bool carriesAddress(const XmlNode& stanza) {
  if (stanza.name != "message") return false;
  const XmlNode* message = &stanza;
  // An archived message is unwrapped from result/forwarded, so archive pages also trigger the
  // store to be learnt.
  if (const XmlNode* result = stanza.child("result", kMamNs)) {
    const XmlNode* forwarded = result->child("forwarded", "urn:xmpp:forward:0");
    message = forwarded ? forwarded->child("message") : nullptr;
  }
  const XmlNode* body = message ? message->child("body") : nullptr;
  // rfind(…, 0) == 0 is a prefix test, and it is case-sensitive.
  return body && (body->text.rfind("http://", 0) == 0 || body->text.rfind("https://", 0) == 0);
}

class XmppInstantMessagingClient final : public InstantMessagingClient {
 public:
  // upload_ is declared after endpoint_, so endpoint_.domain is already set when upload_ is built
  // from it. Its iqs go through this client's sendIq.
  XmppInstantMessagingClient(XmppEndpoint endpoint, XmppTransportMaker makeTransport, XmppModule* module)
      : endpoint_(std::move(endpoint)),
        makeTransport_(std::move(makeTransport)),
        module_(module),
        upload_(endpoint_.domain, [this](XmlNode iq, std::function<void(const XmlNode&)> answered) {
          sendIq(std::move(iq), std::move(answered));
        }) {}
  // Waiting iq callbacks, archive completions and queued uploads are all answered before the
  // members go.
  ~XmppInstantMessagingClient() override { forgetSession(); }

  // username_ is set only after open succeeds, so a session still being opened does not count as
  // logged in.
  bool isLoggedIn() const override { return transport_ && transport_->isOpen() && !username_.empty(); }
  bool holdsChatPicture(const QUrl& url) const override { return fileStore_ && fileStore_->holds(url); }
  std::string currentUsername() const override { return isLoggedIn() ? username_ : std::string(); }

 protected:
  // The options are not used; only the flag that checkCredentials and doBindDeviceToken test is
  // set.
  std::optional<Error> doInitialize(const ImOptions& options) override {
    initialized_ = true;
    qCInfo(lcOutside).noquote() << "IM: XMPP server" << QString::fromStdString(endpoint_.host)
                                << endpoint_.port << "domain"
                                << QString::fromStdString(endpoint_.domain);
    return std::nullopt;
  }

  std::optional<Error> doLogin(const std::string& username, const std::string& password) override {
    if (auto refusal = checkCredentials(username, password)) return refusal;
    // Logging in again as the current user succeeds without reopening the transport.
    if (isLoggedIn() && username == username_) return std::nullopt;
    // Another member's session ends before this one starts.
    if (isLoggedIn()) doLogout(false);
    if (auto missing = loadTransport()) return missing;
    // This blocks for up to kBlockingLimitMs; a refusal leaves username_ empty and the previous
    // state cleared.
    const std::optional<Error> refused = transport_->open(username, password, kBlockingLimitMs);
    if (refused) {
      qCInfo(lcOutside) << "IM: login of" << QString::fromStdString(username) << "refused:" << refused->code
                        << QString::fromStdString(refused->description);
      return refused;
    }
    username_ = username;
    // A bare <presence/> announces availability to the server once the session is open.
    send(XmlNode("presence"));
    forEachClientDelegate([](ImClientDelegate& d) { d.connectionStateDidChange(ImConnectionState::Connected); });
    return std::nullopt;
  }

  // No session is needed: registration uses a connection of the transport's own, and it does not
  // log in.
  std::optional<Error> doRegisterUser(const std::string& username, const std::string& password) override {
    if (auto refusal = checkCredentials(username, password)) return refusal;
    if (auto missing = loadTransport()) return missing;
    return transport_->registerAccount(username, password, kBlockingLimitMs);
  }

  std::optional<Error> doLogout(bool) override {
    // was is taken before username_ is cleared, so Disconnected is reported only when a session
    // existed. close() raises no end event, so ended() does not run as well.
    const bool was = isLoggedIn();
    if (transport_) transport_->close();
    username_.clear();
    forgetSession();
    if (was) forEachClientDelegate([](ImClientDelegate& d) { d.connectionStateDidChange(ImConnectionState::Disconnected); });
    return std::nullopt;
  }

  std::optional<Error> doBindDeviceToken(const QByteArray&) override {
    if (!initialized_) return error(ImErrorCode::kNotInitialized, "client not started");
    // Desktop sessions get their messages over the open stream; there is no
    // device to wake.
    return std::nullopt;
  }

  // The options are built from the user name alone, with both flags false; nothing is asked of the
  // server.
  ImResult<ImPushOptions> doGetPushOptionsFromServer() override {
    if (!isLoggedIn()) return {{}, notLoggedIn()};
    return {ImPushOptions{username_, false, false}, std::nullopt};
  }
  // Groups are not kept: the lists are empty, and the server query succeeds with no groups.
  std::vector<ImGroup> doGetJoinedGroups() override { return {}; }
  ImResult<std::vector<ImGroup>> doGetMyGroupsFromServer() override {
    if (!isLoggedIn()) return {{}, notLoggedIn()};
    return {};
  }
  std::vector<std::string> doGetGroupsWithoutPushNotification() override { return {}; }

  void doSendMessage(const ImMessage& message, SendCompletion completion) override {
    // A message without a conversation is reported failed and is not stored.
    if (message.conversationId.empty()) {
      ImMessage failed = message;
      failed.status = ImMessageStatus::Failed;
      if (completion) completion(failed, error(ImErrorCode::kGeneral, "message without a conversation"));
      return;
    }
    // Kept even when it cannot go, as failed, so the member can send it again.
    ImMessage stored = storeOutgoing(message, username_, ImMessageStatus::Delivering);
    // A picture that is still only local takes the upload path, which completes on its own later.
    if (stored.bodyType == ImBodyType::Image && stored.remotePath.empty() && !stored.localPath.empty())
      return sendPicture(stored, std::move(completion));
    // Any case where nothing could be sent is stored as Failed and reported as not logged in.
    const bool sent = isLoggedIn() && send(chatMessageStanza(stored, jidOf(stored.conversationId)));
    stored = storeOutgoing(stored, username_, sent ? ImMessageStatus::Succeed : ImMessageStatus::Failed);
    if (completion) completion(stored, sent ? std::nullopt : std::optional<Error>(notLoggedIn()));
  }

  std::optional<Error> doSendMessageReadAck(const ImMessage& message) override {
    if (!isLoggedIn()) return notLoggedIn();
    // The local store is updated first; the marker is sent only if that succeeds.
    if (auto missing = storeReadAck(message)) return missing;
    XmlNode marker("message");
    // The marker goes to the sender when one is known, otherwise to the conversation, and carries
    // the id of the message read. Whether the send succeeds is not checked.
    marker.set("to", jidOf(message.from.empty() ? message.conversationId : message.from)).set("type", "chat");
    marker.add(XmlNode("displayed", kMarkersNs)).set("id", message.messageId);
    send(marker);
    return std::nullopt;
  }

  // No rooms are joined, so leaving only needs a session.
  std::optional<Error> doLeaveChatroom(const std::string&) override {
    if (!isLoggedIn()) return notLoggedIn();
    return std::nullopt;
  }

  void doFetchEarlierMessages(const std::string& conversationId, ConversationType type, int count,
                              FetchCompletion completion) override {
    if (!isLoggedIn()) {
      if (completion) completion(0, notLoggedIn());
      return;
    }
    // operator[] creates a fresh cursor for a new conversation: empty first, not complete.
    const ArchiveCursor& cursor = cursors_[conversationId];
    if (cursor.complete || count <= 0) {
      if (completion) completion(0, std::nullopt);
      return;
    }
    ArchiveQuery query{conversationId, type, count, std::move(completion), {}};
    // Query ids run "mam-1", "mam-2" and so on. The same id is used as the iq id and as the
    // queryid, so archived results and the final answer can both be matched to this query.
    const std::string id = "mam-" + std::to_string(++archiveQueryCount_);
    send(archiveQueryStanza(id, conversationId, count));
    archiveQueries_.emplace(id, std::move(query));
  }

 private:
  // The connection comes from the chat module, loaded with the first login
  // or registration; without it the chat says why and nothing else happens.
  std::optional<Error> loadTransport() {
    // The transport is made at most once per client, and kept across logins.
    if (transport_) return std::nullopt;
    transport_ = makeTransport_(endpoint_);
    if (!transport_)
      return error(ImErrorCode::kGeneral,
                   "chat module not available: " + (module_ ? module_->errorString().toStdString() : std::string()));
    // The transport is owned here, so its callbacks, which capture this, cannot outlive the
    // client.
    transport_->onStanza = [this](const XmlNode& stanza) { received(stanza); };
    transport_->onEnded = [this](XmppTransport::End why, const std::string&) { ended(why); };
    return std::nullopt;
  }

  bool send(const XmlNode& stanza) { return transport_ && transport_->send(stanza); }
  std::string bareJid(const std::string& user) const { return user + "@" + endpoint_.domain; }

  std::string jidOf(const std::string& id) const {
    return id.find('@') == std::string::npos ? bareJid(id) : id;
  }

  // The checks run in order: not started, then empty name, then empty password. The first failing
  // check is the one reported.
  std::optional<Error> checkCredentials(const std::string& username, const std::string& password) const {
    if (!initialized_) return error(ImErrorCode::kNotInitialized, "client not started");
    if (username.empty()) return error(ImErrorCode::kInvalidUsername, "empty user name");
    if (password.empty()) return error(ImErrorCode::kInvalidPassword, "empty password");
    return std::nullopt;
  }

  // A picture goes to the server's file store first; the message carries its address.
  void sendPicture(ImMessage stored, SendCompletion completion) {
    // A failed picture is stored as Failed under its own sender before completion runs.
    auto fail = [this](ImMessage m, const Error& why, const SendCompletion& completion) {
      m = storeOutgoing(m, m.from, ImMessageStatus::Failed);
      if (completion) completion(m, why);
    };
    if (!isLoggedIn()) return fail(stored, notLoggedIn(), completion);
    // The account is remembered so that an upload finishing after a logout, or after another
    // member has logged in, fails instead of being sent from that account.
    const std::string session = username_;
    upload_.upload(QString::fromStdString(stored.localPath),
                   [this, stored, session, fail, completion](const std::string& url, const std::optional<Error>& error) {
                     if (error) return fail(stored, *error, completion);
                     ImMessage uploaded = stored;
                     uploaded.remotePath = url;
                     const bool sent = isLoggedIn() && username_ == session &&
                                       send(chatMessageStanza(uploaded, jidOf(uploaded.conversationId)));
                     if (!sent) return fail(uploaded, notLoggedIn(), completion);
                     uploaded = storeOutgoing(uploaded, uploaded.from, ImMessageStatus::Succeed);
                     if (completion) completion(uploaded, std::nullopt);
                   });
  }

  // An iq whose answer goes to answered: the answer, or an empty node once
  // the time limit passes or the session ends.
  void sendIq(XmlNode iq, std::function<void(const XmlNode&)> answered) {
    // Ids run "iq-1", "iq-2" and so on. When nothing can be sent, answered runs synchronously with
    // an empty node, which XmppFileUpload's ordering relies on.
    const std::string id = "iq-" + std::to_string(++iqCount_);
    iq.set("id", id);
    if (!send(iq)) return answered(XmlNode());
    iqWaiters_.emplace(id, std::move(answered));
    // The timer uses upload_ as its context, so it does not fire once the client is gone. If the
    // answer has already come, answerIq finds no waiter and does nothing.
    QTimer::singleShot(kBlockingLimitMs, &upload_, [this, id] { answerIq(id, XmlNode()); });
  }

  void answerIq(const std::string& id, const XmlNode& answer) {
    auto it = iqWaiters_.find(id);
    if (it == iqWaiters_.end()) return;
    // The waiter is erased before it runs, so each iq is answered at most once. This also lets the
    // callback send new iqs, which add to this map.
    std::function<void(const XmlNode&)> answered = std::move(it->second);
    iqWaiters_.erase(it);
    answered(answer);
  }

  // Where pictures may come from is learnt when the first address that may
  // be one arrives (not at login: a session the server ends at once must not
  // be written to). That stanza and what follows it wait (in order, within a
  // bound), so that no picture of the store shows as text for arriving early.
  void learnStore() {
    storeAsked_ = true;
    // learning_ is a generation number; forgetSession increments it, so a result or timeout from
    // an earlier session is ignored.
    const int learning = ++learning_;
    QPointer<XmppFileUpload> upload = &upload_;
    auto learnt = [this, upload, learning](const std::optional<ChatFileStore>& store) {
      if (!upload || learning != learning_) return;
      fileStore_ = store;
      qCInfo(lcOutside).noquote() << "IM: chat pictures from"
                                  << (store ? store->prefix() : QStringLiteral("nowhere (no file store)"));
      stopHolding();
    };
    // holding_ is set before asking, because learnt may run synchronously (for example when the
    // store is already known to be absent) and call stopHolding. In that case holding_ is already
    // false here and no timer starts.
    holding_ = true;
    upload_.learnStore(learnt);
    // After the limit, held stanzas are let through even if learning has not finished; fileStore_
    // stays empty until learnt arrives.
    if (holding_) QTimer::singleShot(kBlockingLimitMs, &upload_, [this, learning] {
      if (learning == learning_) stopHolding();
    });
  }

  void stopHolding() {
    if (!holding_) return;
    // holding_ is cleared before replay, so the replayed stanzas go through received() in their
    // original order without being held again.
    holding_ = false;
    std::vector<XmlNode> held;
    held.swap(held_);
    for (const XmlNode& stanza : held) received(stanza);
  }

  const ChatFileStore* fileStore() const { return fileStore_ ? &*fileStore_ : nullptr; }

  // What belonged to the session: archive paging, answers awaited, the file store found.
  void forgetSession() {
    // Pending learning is invalidated, held stanzas are discarded rather than replayed, and every
    // waiting iq is answered with an empty node before upload_ is reset.
    ++learning_;
    storeAsked_ = false;
    holding_ = false;
    held_.clear();
    fileStore_.reset();
    forgetArchive();
    std::map<std::string, std::function<void(const XmlNode&)>> waiting;
    waiting.swap(iqWaiters_);
    for (auto& [id, answered] : waiting) answered(XmlNode());
    upload_.forget();
  }

  void received(const XmlNode& stanza) {
    const std::string& domain = endpoint_.domain;
    // Answers to our own iqs are taken first, even while stanzas are held, so that the store
    // lookup's own answers can arrive.
    if (stanza.name == "iq" && (stanza.attr("type") == "result" || stanza.attr("type") == "error") &&
        iqWaiters_.count(stanza.attr("id")))
      return answerIq(stanza.attr("id"), stanza);
    // The first stanza carrying an address starts learning once per session. Unless learning ends
    // synchronously, that stanza is itself the first one held.
    if (!holding_ && !storeAsked_ && carriesAddress(stanza)) learnStore();
    // Once 500 are held, later stanzas are handled straight away, ahead of those still waiting.
    if (holding_ && held_.size() < kMaxHeldStanzas) return held_.push_back(stanza);
    // Archive results come before ordinary message handling, so archived copies are never shown as
    // new messages.
    if (stanza.name == "message" && receivedArchived(stanza, domain)) return;
    if (stanza.name == "iq" && archiveQueries_.count(stanza.attr("id"))) return archiveQueryAnswered(stanza);
    if (stanza.name == "message") return receivedMessage(stanza, domain);
    if (stanza.name == "presence") return receivedPresence(stanza, domain);
    // A get or set we do not serve is answered with <iq type="error"><error
    // type="cancel"><service-unavailable/></error></iq>, addressed back to the sender with the
    // same id.
    if (stanza.name == "iq" && (stanza.attr("type") == "get" || stanza.attr("type") == "set")) {
      // Requests we do not serve are refused, as the protocol asks.
      XmlNode refusal("iq");
      refusal.set("type", "error").set("id", stanza.attr("id")).set("to", stanza.attr("from"));
      refusal.add(XmlNode("error")).set("type", "cancel").add(
          XmlNode("service-unavailable", "urn:ietf:params:xml:ns:xmpp-stanzas"));
      send(refusal);
    }
  }

  void receivedMessage(const XmlNode& stanza, const std::string& domain) {
    const std::string peer = peerId(stanza.attr("from"), domain);
    // A read marker flags every sent message with that id as read acknowledged and tells the
    // delegates. A body in the same stanza is still handled below.
    if (const XmlNode* displayed = stanza.child("displayed", kMarkersNs)) {
      if (auto conversation = store().get(peer, ConversationType::Chat, false)) {
        for (ImMessage m : conversation->allMessages()) {
          if (m.messageId != displayed->attr("id") || m.direction != ImMessageDirection::Send) continue;
          m.isReadAcked = true;
          conversation->updateMessage(m);
          forEachChatManagerDelegate([&m](ImChatManagerDelegate& d) { d.messagesDidRead({m}); });
        }
      }
    }
    if (const XmlNode* x = stanza.child("x", "http://jabber.org/protocol/muc#user")) {
      // For a mediated room invitation, the stanza comes from the room itself, so peer is the
      // group and the inviter is read from the invite element.
      if (const XmlNode* invite = x->child("invite")) {
        const std::string inviter = peerId(invite->attr("from"), domain);
        const std::string reason = invite->childText("reason");
        forEachGroupManagerDelegate([&](ImGroupManagerDelegate& d) { d.groupInvitationDidReceive(peer, inviter, reason); });
        return;
      }
    }
    // For a direct invitation, the room is named in the element's jid and the sender is the
    // inviter.
    if (const XmlNode* direct = stanza.child("x", "jabber:x:conference")) {
      const std::string group = peerId(direct->attr("jid"), domain);
      forEachGroupManagerDelegate([&](ImGroupManagerDelegate& d) {
        d.groupInvitationDidReceive(group, peer, direct->attr("reason"));
      });
      return;
    }
    std::optional<ImMessage> message = receivedChatMessage(stanza, domain, fileStore());
    if (!message) return;
    // An incoming chat message is always addressed to the member logged in, whatever its to
    // attribute says.
    message->to = username_;
    if (auto conversation = store().get(message->conversationId, ConversationType::Chat, true))
      conversation->appendMessage(*message);
    forEachChatManagerDelegate([&message](ImChatManagerDelegate& d) { d.messagesDidReceive({*message}); });
  }

  void receivedPresence(const XmlNode& stanza, const std::string& domain) {
    // Only subscription replies and requests are reported; available, unavailable and unsubscribe
    // presences are ignored.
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

  void ended(XmppTransport::End why) {
    // The session is cleared first, so delegates already see a logged-out client. Disconnected is
    // always the last event, after any conflict or removal event.
    username_.clear();
    forgetSession();
    switch (why) {
      case XmppTransport::End::Conflict:
        forEachClientDelegate([](ImClientDelegate& d) { d.userAccountDidLoginFromOtherDevice(); });
        break;
      case XmppTransport::End::AccountRemoved:
        forEachClientDelegate([](ImClientDelegate& d) { d.userAccountDidRemoveFromServer(); });
        break;
      default:
        break;
    }
    forEachClientDelegate([](ImClientDelegate& d) { d.connectionStateDidChange(ImConnectionState::Disconnected); });
  }

  // Where paging through a conversation's archive stands: the archive id of
  // the oldest message fetched so far, and whether the archive has no more.
  struct ArchiveCursor {
    std::string first;
    bool complete = false;
  };
  // A query in flight; its completion runs once, from archiveQueryAnswered or forgetArchive.
  struct ArchiveQuery {
    std::string conversationId;
    ConversationType type;
    int count;
    FetchCompletion completion;
    std::vector<ImMessage> found;  // oldest first, as the archive sends them
  };

  // The paging belongs to the session's account; queries still out are answered.
  void forgetArchive() {
    cursors_.clear();
    std::map<std::string, ArchiveQuery> open;
    // The queries are swapped out before any completion runs, so a completion that fetches again
    // starts from clean maps.
    open.swap(archiveQueries_);
    for (auto& [id, query] : open)
      if (query.completion) query.completion(0, notLoggedIn());
  }

  // A page of the archive before the cursor; the first page of a conversation
  // ends at the oldest message the local store holds.
  XmlNode archiveQueryStanza(const std::string& id, const std::string& conversationId, int count) {
    // Produces <iq type="set" id><query xmlns=mam queryid><x type="submit"> with FORM_TYPE, with
    // and perhaps end </x><set
    // xmlns=rsm><max>count</max><before>cursor</before></set></query></iq>.
    const ArchiveCursor& cursor = cursors_[conversationId];
    XmlNode iq("iq");
    iq.set("type", "set").set("id", id);
    XmlNode& query = iq.add(XmlNode("query", kMamNs));
    query.set("queryid", id);
    XmlNode& form = query.add(XmlNode("x", "jabber:x:data"));
    form.set("type", "submit");
    // The returned field reference is used straight away, before the next add to form could move
    // it.
    auto field = [&form](const std::string& var, const std::string& value) -> XmlNode& {
      XmlNode& f = form.add(XmlNode("field"));
      f.set("var", var).add(XmlNode("value")).text = value;
      return f;
    };
    field("FORM_TYPE", kMamNs).set("type", "hidden");
    field("with", jidOf(conversationId));
    const auto conversation = store().get(conversationId, ConversationType::Chat, false);
    const std::vector<ImMessage> held = conversation ? conversation->allMessages() : std::vector<ImMessage>{};
    // The first page of a conversation is limited to before the oldest message held locally,
    // written as UTC ISO time with milliseconds, so messages already stored are not fetched again.
    if (cursor.first.empty() && !held.empty())
      field("end", QDateTime::fromMSecsSinceEpoch(held.front().timestamp, Qt::UTC)
                       .toString(Qt::ISODateWithMs)
                       .toStdString());
    XmlNode& set = query.add(XmlNode("set", kRsmNs));
    set.add(XmlNode("max")).text = std::to_string(count);
    set.add(XmlNode("before")).text = cursor.first;  // empty: the newest page
    return iq;
  }

  // A message the archive sends for one of our queries; false for any other.
  bool receivedArchived(const XmlNode& stanza, const std::string& domain) {
    const XmlNode* result = stanza.child("result", kMamNs);
    if (!result) return false;
    auto query = archiveQueries_.find(result->attr("queryid"));
    // Only our own server's archive answers for us.
    const std::string from = stanza.attr("from");
    // Any archive result returns true, even one for an unknown query or from a foreign sender, so
    // none of them reaches live message handling.
    if (query == archiveQueries_.end() || (!from.empty() && from != bareJid(username_))) return true;
    const XmlNode* forwarded = result->child("forwarded", "urn:xmpp:forward:0");
    const XmlNode* inner = forwarded ? forwarded->child("message") : nullptr;
    if (!inner) return true;
    XmlNode original = *inner;
    // The archive's delay is copied into the message unless the message has its own, so stampOf
    // gives the archived time rather than the time it arrived.
    if (const XmlNode* delay = forwarded->child("delay", "urn:xmpp:delay"); delay && !original.child("delay", "urn:xmpp:delay"))
      original.add(*delay);
    const bool sent = jidLocal(original.attr("from")) == username_ && jidDomain(original.attr("from")) == domain;
    if (sent) original.set("from", original.attr("to"));  // read from the peer's side, then turned round
    std::optional<ImMessage> message = receivedChatMessage(original, domain, fileStore());
    // Results belonging to another conversation are dropped.
    if (!message || message->conversationId != query->second.conversationId) return true;
    // Without a message id, the archive's own id gives a name that stays the same across fetches.
    if (inner->attr("id").empty()) message->messageId = "mam-" + result->attr("id");
    if (sent) {
      message->direction = ImMessageDirection::Send;
      message->to = message->from;
      message->from = username_;
    } else {
      message->to = username_;
    }
    query->second.found.push_back(std::move(*message));
    return true;
  }

  void archiveQueryAnswered(const XmlNode& answer) {
    auto it = archiveQueries_.find(answer.attr("id"));
    // received() calls this only for ids present in archiveQueries_, so it points to a real entry.
    ArchiveQuery query = std::move(it->second);
    archiveQueries_.erase(it);
    if (answer.attr("type") != "result") {
      qCInfo(lcOutside) << "IM: the message archive refused a query";
      if (query.completion) query.completion(0, error(ImErrorCode::kGeneral, "message archive not available"));
      return;
    }
    ArchiveCursor& cursor = cursors_[query.conversationId];
    const XmlNode* fin = answer.child("fin", kMamNs);
    const XmlNode* set = fin ? fin->child("set", kRsmNs) : nullptr;
    // first is the archive id of the oldest message on this page. The next page asks for what
    // comes before it.
    const std::string first = set ? set->childText("first") : std::string();
    // A page may hold only stanzas that show nothing (read marks): the cursor
    // still moves past them.
    if (first.empty()) cursor.complete = true;
    else cursor.first = first;
    // Either an empty page or the archive's complete="true" ends paging for the conversation.
    if (fin && fin->attr("complete") == "true") cursor.complete = true;
    int added = 0;
    if (!query.found.empty())
      added = store().get(query.conversationId, query.type, true)->prependMessages(query.found);
    // A page of messages the store holds already (this run's own) says
    // nothing yet about what came before them: ask for the next one.
    if (added == 0 && !cursor.complete) return doFetchEarlierMessages(query.conversationId, query.type, query.count,
                                                                      std::move(query.completion));
    // The completion receives the number of messages the store actually added, which may be fewer
    // than were received.
    if (query.completion) query.completion(added, std::nullopt);
  }

  XmppEndpoint endpoint_;
  XmppTransportMaker makeTransport_;
  XmppModule* module_;  // says why there is no connection; null for a maker of another kind
  std::unique_ptr<XmppTransport> transport_;
  XmppFileUpload upload_;
  std::optional<ChatFileStore> fileStore_;
  // True while stanzas wait for the file store to be learnt.
  bool holding_ = false;
  bool storeAsked_ = false;  // this session
  // Generation of the store lookup, so stale results can be told apart.
  int learning_ = 0;
  // Stanzas waiting while holding_, in order of arrival.
  std::vector<XmlNode> held_;
  // Callbacks for iqs sent through sendIq, keyed by iq id.
  std::map<std::string, std::function<void(const XmlNode&)>> iqWaiters_;
  int iqCount_ = 0;
  bool initialized_ = false;
  std::string username_;
  std::map<std::string, ArchiveCursor> cursors_;
  // Archive queries still out, keyed by the "mam-N" id.
  std::map<std::string, ArchiveQuery> archiveQueries_;
  int archiveQueryCount_ = 0;
};

}  // namespace

XmlNode chatMessageStanza(const ImMessage& message, const std::string& toJid) {
  XmlNode stanza("message");
  // The stanza keeps the message's id, so read markers and archive copies can be matched back to
  // it.
  stanza.set("to", toJid).set("type", "chat").set("id", message.messageId);
  // A picture's body is its download address, so clients that do not understand the out-of-band
  // element still see the link.
  stanza.add(XmlNode("body")).text = message.bodyType == ImBodyType::Text ? message.text : message.remotePath;
  if (message.ext.is_object() && !message.ext.empty()) stanza.add(XmlNode("ext", kImExtensionNs)).text = message.ext.dump();
  // The out-of-band url equals the body, which is exactly what isPictureInStore needs to accept it
  // on receipt.
  if (message.bodyType == ImBodyType::Image && !message.remotePath.empty())
    stanza.add(XmlNode("x", "jabber:x:oob")).add(XmlNode("url")).text = message.remotePath;
  // markable asks the peer to send a displayed marker once it has been read.
  stanza.add(XmlNode("markable", "urn:xmpp:chat-markers:0"));
  return stanza;
}

std::optional<ImMessage> receivedChatMessage(const XmlNode& stanza, const std::string& ownDomain,
                                            const ChatFileStore* store) {
  const std::string type = stanza.attr("type");
  // Errors, room messages and headlines are not chat messages; a stanza without a body (such as a
  // bare marker) is not one either.
  if (type == "error" || type == "groupchat" || type == "headline") return std::nullopt;
  const XmlNode* body = stanza.child("body");
  if (!body) return std::nullopt;
  ImMessage message;
  message.messageId = stanza.attr("id");
  // A message without an id is given one from the time of arrival in milliseconds.
  if (message.messageId.empty()) message.messageId = "in-" + std::to_string(QDateTime::currentMSecsSinceEpoch());
  message.conversationId = peerId(stanza.attr("from"), ownDomain);
  message.from = message.conversationId;
  message.direction = ImMessageDirection::Receive;
  message.status = ImMessageStatus::Succeed;
  message.timestamp = stampOf(stanza);
  message.text = body->text;
  const XmlNode* oob = stanza.child("x", "jabber:x:oob");
  const std::string url = oob ? oob->childText("url") : std::string();
  // An address counts as out-of-band only when the element's url is the body itself.
  if (isPictureInStore(body->text, !url.empty() && url == body->text, store)) {
    message.bodyType = ImBodyType::Image;
    message.remotePath = body->text;
    message.text.clear();
  }
  if (const XmlNode* ext = stanza.child("ext", kImExtensionNs)) {
    // Extension data that does not parse, or is not a JSON object, is left out and the message is
    // kept.
    const std::optional<Json> fields = json::parse(ext->text);
    if (fields && fields->is_object()) message.ext = *fields;
  }
  return message;
}

std::unique_ptr<InstantMessagingClient> makeXmppInstantMessagingClient(XmppEndpoint endpoint, XmppModule* module) {
  // A null module means the shared one. The maker holds a reference to the chosen module, so that
  // module must outlive the client.
  XmppModule& chosen = module ? *module : XmppModule::shared();
  return std::make_unique<XmppInstantMessagingClient>(
      std::move(endpoint), [&chosen](const XmppEndpoint& e) { return chosen.createTransport(e); }, &chosen);
}

std::unique_ptr<InstantMessagingClient> makeXmppInstantMessagingClient(XmppEndpoint endpoint,
                                                                       XmppTransportMaker makeTransport) {
  // With no module, a transport that cannot be made is reported without a reason from the module.
  return std::make_unique<XmppInstantMessagingClient>(std::move(endpoint), std::move(makeTransport), nullptr);
}

}  // namespace outside

namespace outside {

std::unique_ptr<InstantMessagingClient> makeConfiguredInstantMessagingClient() {
  const platform::Config& config = platform::Config::current();
  const std::string server = config.value("im.server");
  // An empty im.server selects the in-program desktop client instead of XMPP.
  if (server.empty()) {
    qCWarning(lcOutside) << "IM: no chat server configured (im.server): the chat runs inside this program only, "
                            "and no one answers it";
    return makeDesktopInstantMessagingClient();
  }
  XmppEndpoint endpoint;
  endpoint.host = server;
  // atoi gives 0 for an empty or non-numeric im.port, and 0 selects the default port.
  endpoint.port = std::atoi(config.value("im.port").c_str());
  endpoint.domain = config.value("im.domain").empty() ? server : config.value("im.domain");
  return makeXmppInstantMessagingClient(std::move(endpoint));
}

}  // namespace outside
