#include "XmppConnection.h"

#include "outside/ImTypes.h"
#include "outside/OutsideLog.h"

#include <QElapsedTimer>
#include <QTimer>

#include <strophe.h>

#include <csignal>
#include <cstring>
#include <mutex>

namespace outside {

namespace {

constexpr int kPumpIntervalMs = 20;
// How long the check of an account whose session ended may take before the end
// counts as the network's.
constexpr int kCheckLimitMs = 5000;
constexpr const char* kRegisterNs = "jabber:iq:register";

void logFromLibrary(void*, xmpp_log_level_t level, const char* area, const char* message) {
  // Debug and info lines carry the raw traffic (authentication included).
  if (level < XMPP_LEVEL_WARN) return;
  qCWarning(lcOutside).noquote() << "XMPP" << area << ":" << message;
}

const xmpp_log_t kLogger{&logFromLibrary, nullptr};

xmpp_ctx_t* newContext() {
  static std::once_flag once;
  std::call_once(once, [] {
    // libstrophe writes with plain send(): a server that has closed the
    // connection would otherwise end the whole program with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    xmpp_initialize();
  });
  return xmpp_ctx_new(nullptr, &kLogger);
}

// Copies stanza into node; false when it nests deeper than kMaxXmlDepth
// (then node is left partly filled and is not to be used).
bool copyInto(XmlNode& node, xmpp_stanza_t* stanza, int depth) {
  if (depth > kMaxXmlDepth) return false;
  if (const char* name = xmpp_stanza_get_name(stanza)) node.name = name;
  if (const char* ns = xmpp_stanza_get_ns(stanza)) node.ns = ns;
  const int count = xmpp_stanza_get_attribute_count(stanza);
  if (count > 0) {
    std::vector<const char*> pairs(static_cast<std::size_t>(count) * 2);
    xmpp_stanza_get_attributes(stanza, pairs.data(), count * 2);
    for (int i = 0; i + 1 < count * 2; i += 2)
      if (pairs[i] && pairs[i + 1] && std::strcmp(pairs[i], "xmlns") != 0) node.attrs[pairs[i]] = pairs[i + 1];
  }
  for (xmpp_stanza_t* c = xmpp_stanza_get_children(stanza); c; c = xmpp_stanza_get_next(c)) {
    if (xmpp_stanza_is_text(c)) {
      if (const char* text = xmpp_stanza_get_text_ptr(c)) node.text += text;
    } else if (!copyInto(node.children.emplace_back(), c, depth + 1)) {
      return false;
    }
  }
  return true;
}

// The stanza as our own tree; nullopt (and a line in the log) when it nests
// deeper than any stanza of the chat does: such a stanza is dropped whole.
std::optional<XmlNode> toNode(xmpp_stanza_t* stanza) {
  XmlNode node;
  if (copyInto(node, stanza, 1)) return node;
  const char* name = xmpp_stanza_get_name(stanza);
  qCWarning(lcOutside).noquote() << "XMPP: a" << (name ? name : "") << "stanza nesting deeper than" << kMaxXmlDepth
                                 << "levels was dropped";
  return std::nullopt;
}

// Why a connection ended before its session opened. A server that refuses
// the authentication ends it with neither a network error nor a stream error;
// but so, to libstrophe, does a server that never answered (nothing listening
// at its port), so only a connection that reached the server can have been
// refused.
enum class EarlyEnd { Network, Stream, Refused };
EarlyEnd earlyEnd(int err, bool streamError, bool reached) {
  if (err || !reached) return EarlyEnd::Network;
  return streamError ? EarlyEnd::Stream : EarlyEnd::Refused;
}

// Runs the context until done() or the time limit.
void runUntil(xmpp_ctx_t* ctx, int timeoutMs, const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeoutMs) xmpp_run_once(ctx, 20);
}


// In-band registration on a connection of its own: the stream's features,
// STARTTLS when offered, then the register query.
struct Registration {
  XmppEndpoint endpoint;
  std::string user;
  std::string password;
  std::optional<std::optional<Error>> outcome;
  bool secured = false;

  void finish(std::optional<Error> result, xmpp_conn_t* conn) {
    if (!outcome) outcome = std::move(result);
    xmpp_disconnect(conn);
  }

  static int onFeatures(xmpp_conn_t* conn, xmpp_stanza_t* stanza, void* self) {
    auto* r = static_cast<Registration*>(self);
    const XmlNode features = toNode(stanza).value_or(XmlNode());
    if (!r->secured && features.child("starttls", XMPP_NS_TLS)) {
      xmpp_handler_add(conn, &Registration::onProceed, XMPP_NS_TLS, nullptr, nullptr, r);
      xmpp_send_raw_string(conn, "%s", XmlNode("starttls", XMPP_NS_TLS).toXml().c_str());
      return 0;
    }
    if (!features.child("register", "http://jabber.org/features/iq-register")) {
      r->finish(error(ImErrorCode::kGeneral, "the server does not offer registration"), conn);
      return 0;
    }
    XmlNode iq("iq");
    iq.set("type", "set").set("id", "velko-register").set("to", r->endpoint.domain);
    XmlNode& query = iq.add(XmlNode("query", kRegisterNs));
    query.add(XmlNode("username")).text = r->user;
    query.add(XmlNode("password")).text = r->password;
    xmpp_id_handler_add(conn, &Registration::onAnswer, "velko-register", r);
    xmpp_send_raw_string(conn, "%s", iq.toXml().c_str());
    return 0;
  }

  static int onProceed(xmpp_conn_t* conn, xmpp_stanza_t* stanza, void* self) {
    auto* r = static_cast<Registration*>(self);
    if (std::strcmp(xmpp_stanza_get_name(stanza), "proceed") != 0 || xmpp_conn_tls_start(conn) != 0) {
      r->finish(error(ImErrorCode::kGeneral, "TLS could not be started"), conn);
      return 0;
    }
    r->secured = true;
    xmpp_conn_open_stream_default(conn);
    return 0;
  }

  static int onAnswer(xmpp_conn_t* conn, xmpp_stanza_t* stanza, void* self) {
    auto* r = static_cast<Registration*>(self);
    const XmlNode answer = toNode(stanza).value_or(XmlNode());
    if (answer.attr("type") == "result") {
      r->finish(std::nullopt, conn);
    } else {
      const XmlNode* err = answer.child("error");
      const bool taken = err && err->child("conflict");
      r->finish(taken ? error(ImErrorCode::kUserAlreadyExist, "user already exists")
                      : error(ImErrorCode::kGeneral, "registration refused"),
                conn);
    }
    return 0;
  }

  static void onConnection(xmpp_conn_t* conn, xmpp_conn_event_t status, int err, xmpp_stream_error_t*, void* self) {
    auto* r = static_cast<Registration*>(self);
    if (status == XMPP_CONN_RAW_CONNECT) {
      xmpp_conn_open_stream_default(conn);
    } else if (status == XMPP_CONN_CONNECT) {
      xmpp_handler_add(conn, &Registration::onFeatures, XMPP_NS_STREAMS, "features", nullptr, r);
    } else if (!r->outcome) {
      r->outcome = error(ImErrorCode::kGeneral, err ? "chat server not reachable" : "registration ended early");
    }
  }
};

}  // namespace

// The check binds a resource of its own and sends no presence, so it replaces
// no session of the member's and no contact sees it.
struct XmppConnection::Check {
  enum class Answer { SignsIn, Refused, Unknown };
  xmpp_ctx_t* ctx = nullptr;
  xmpp_conn_t* conn = nullptr;
  std::optional<Answer> answer;
  bool ended = false;
  bool reached = false;  // the connection to the server was made
  QElapsedTimer clock;

  ~Check() {
    if (conn) xmpp_conn_release(conn);
    if (ctx) xmpp_ctx_free(ctx);
  }

  static void onConnection(xmpp_conn_t* conn, xmpp_conn_event_t status, int err, xmpp_stream_error_t* streamError,
                           void* self) {
    auto* check = static_cast<Check*>(self);
    if (status == XMPP_CONN_RAW_CONNECT) return;
    if (status == XMPP_CONN_CONNECT) {
      if (!check->answer) check->answer = Answer::SignsIn;
      xmpp_disconnect(conn);
      return;
    }
    check->ended = true;
    if (!check->answer)
      check->answer =
          earlyEnd(err, streamError, check->reached) == EarlyEnd::Refused ? Answer::Refused : Answer::Unknown;
  }
};

struct XmppCallbacks {
  static void onConnection(xmpp_conn_t*, xmpp_conn_event_t status, int err, xmpp_stream_error_t* streamError,
                           void* self) {
    static_cast<XmppConnection*>(self)->connectionEvent(status, err, streamError ? streamError->type : -1,
                                                        streamError && streamError->text ? streamError->text : "");
  }
  static int onStanza(xmpp_conn_t*, xmpp_stanza_t* stanza, void* self) {
    if (std::optional<XmlNode> node = toNode(stanza)) static_cast<XmppConnection*>(self)->stanzaArrived(*node);
    return 1;
  }
};

XmppConnection::XmppConnection(XmppEndpoint endpoint, QObject* parent)
    : QObject(parent), endpoint_(std::move(endpoint)), pump_(new QTimer(this)), checkPump_(new QTimer(this)) {
  pump_->setInterval(kPumpIntervalMs);
  connect(pump_, &QTimer::timeout, this, &XmppConnection::poll);
  checkPump_->setInterval(kPumpIntervalMs);
  connect(checkPump_, &QTimer::timeout, this, &XmppConnection::pollCheck);
}

XmppConnection::~XmppConnection() {
  close();
  release();
}

std::string XmppConnection::fullJid() const { return bareJid(user_) + "/" + endpoint_.resource; }

std::optional<Error> XmppConnection::open(const std::string& user, const std::string& password, int timeoutMs) {
  close();
  release();
  ctx_ = newContext();
  conn_ = xmpp_conn_new(ctx_);
  user_ = user;
  xmpp_conn_set_jid(conn_, fullJid().c_str());
  xmpp_conn_set_pass(conn_, password.c_str());
  // Stream management would resume a session the server has already handed
  // to the member's other device.
  xmpp_conn_set_flags(conn_, XMPP_CONN_FLAG_DISABLE_SM);
  xmpp_conn_set_keepalive(conn_, 60, 20);
  xmpp_handler_add(conn_, &XmppCallbacks::onStanza, nullptr, nullptr, nullptr, this);
  opening_.reset();
  const char* host = endpoint_.host.empty() ? nullptr : endpoint_.host.c_str();
  if (xmpp_connect_client(conn_, host, static_cast<unsigned short>(endpoint_.port), &XmppCallbacks::onConnection,
                          this) != XMPP_EOK) {
    release();
    return error(ImErrorCode::kGeneral, "chat server not reachable");
  }
  reached_ = false;
  runUntil(ctx_, timeoutMs, [this] {
    reached_ = reached_ || xmpp_conn_is_connected(conn_);
    return opening_.has_value();
  });
  if (!opening_) {
    qCWarning(lcOutside) << "XMPP: no answer from the chat server within" << timeoutMs << "ms";
    release();
    return error(ImErrorCode::kGeneral, "chat server did not answer in time");
  }
  std::optional<Error> result = *opening_;
  opening_.reset();
  if (result) {
    release();
    return result;
  }
  open_ = true;
  password_ = password;
  pump_->start();
  return std::nullopt;
}

std::optional<Error> XmppConnection::registerAccount(const std::string& user, const std::string& password,
                                                     int timeoutMs) {
  Registration r{endpoint_, user, password, std::nullopt, false};
  xmpp_ctx_t* ctx = newContext();
  xmpp_conn_t* conn = xmpp_conn_new(ctx);
  xmpp_conn_set_jid(conn, endpoint_.domain.c_str());
  const char* host = endpoint_.host.empty() ? nullptr : endpoint_.host.c_str();
  if (xmpp_connect_raw(conn, host, static_cast<unsigned short>(endpoint_.port), &Registration::onConnection, &r) ==
      XMPP_EOK) {
    runUntil(ctx, timeoutMs, [&r] { return r.outcome.has_value(); });
  } else {
    r.outcome = error(ImErrorCode::kGeneral, "chat server not reachable");
  }
  if (!r.outcome) r.outcome = error(ImErrorCode::kGeneral, "chat server did not answer in time");
  xmpp_disconnect(conn);
  runUntil(ctx, 200, [conn] { return !xmpp_conn_is_connected(conn) && !xmpp_conn_is_connecting(conn); });
  xmpp_conn_release(conn);
  xmpp_ctx_free(ctx);
  return *r.outcome;
}

void XmppConnection::close() {
  // No news of the session follows, also of one that has ended and whose
  // account is still being asked about.
  releaseCheck();
  ++session_;
  password_.clear();
  if (!conn_) return;
  pump_->stop();
  if (open_) {
    closing_ = true;
    xmpp_send_raw_string(conn_, "%s", "<presence type='unavailable'/>");
    xmpp_disconnect(conn_);
    runUntil(ctx_, 500, [this] { return !open_; });
    closing_ = false;
  }
  open_ = false;
}

bool XmppConnection::send(const XmlNode& stanza) {
  if (!open_ || !conn_) return false;
  xmpp_send_raw_string(conn_, "%s", stanza.toXml().c_str());
  return true;
}

std::optional<XmlNode> parseStanza(const std::string& xml) {
  xmpp_ctx_t* ctx = newContext();
  std::optional<XmlNode> node;
  if (xmpp_stanza_t* stanza = xmpp_stanza_new_from_string(ctx, xml.c_str())) {
    node = toNode(stanza);
    xmpp_stanza_release(stanza);
  }
  xmpp_ctx_free(ctx);
  return node;
}

void XmppConnection::poll() {
  if (ctx_) xmpp_run_once(ctx_, 0);
}

void XmppConnection::release() {
  pump_->stop();
  open_ = false;
  if (conn_) xmpp_conn_release(conn_);
  if (ctx_) xmpp_ctx_free(ctx_);
  conn_ = nullptr;
  ctx_ = nullptr;
}

void XmppConnection::connectionEvent(int status, int err, int streamErrorType, const std::string& text) {
  if (status == XMPP_CONN_CONNECT) {
    if (!opening_) opening_ = std::optional<Error>();
    return;
  }
  if (status == XMPP_CONN_RAW_CONNECT) return;
  if (!open_) {
    // Ended before the session opened: the network, or the server refused us.
    if (!opening_) {
      switch (earlyEnd(err, streamErrorType >= 0, reached_)) {
        case EarlyEnd::Network: opening_ = error(ImErrorCode::kGeneral, "chat server not reachable"); break;
        case EarlyEnd::Stream: opening_ = error(ImErrorCode::kGeneral, "chat server ended the stream"); break;
        case EarlyEnd::Refused: opening_ = error(ImErrorCode::kUserNotFound, "authentication refused"); break;
      }
    }
    return;
  }
  open_ = false;
  pump_->stop();
  if (closing_) return;
  End why = End::Network;
  if (streamErrorType == XMPP_SE_CONFLICT) why = End::Conflict;
  else if (streamErrorType == XMPP_SE_NOT_AUTHORIZED) why = End::AccountRemoved;
  else if (streamErrorType >= 0) why = End::Other;
  // libstrophe must not release the connection from inside its own callback.
  const unsigned session = session_;
  QTimer::singleShot(0, this, [this, session, why, streamErrorType, text] {
    if (session != session_) return;
    if (streamErrorType < 0 && !password_.empty()) checkAccount();
    else reportEnd(why, text);
  });
}

void XmppConnection::reportEnd(End why, const std::string& text) {
  qCInfo(lcOutside).noquote() << "XMPP: session ended" << static_cast<int>(why) << QString::fromStdString(text);
  if (onEnded) onEnded(why, text);
}

void XmppConnection::checkAccount() {
  releaseCheck();
  check_ = std::make_unique<Check>();
  check_->clock.start();
  check_->ctx = newContext();
  check_->conn = xmpp_conn_new(check_->ctx);
  const std::string jid = bareJid(user_) + "/" + endpoint_.resource + "-check";
  xmpp_conn_set_jid(check_->conn, jid.c_str());
  xmpp_conn_set_pass(check_->conn, password_.c_str());
  xmpp_conn_set_flags(check_->conn, XMPP_CONN_FLAG_DISABLE_SM);
  const char* host = endpoint_.host.empty() ? nullptr : endpoint_.host.c_str();
  if (xmpp_connect_client(check_->conn, host, static_cast<unsigned short>(endpoint_.port), &Check::onConnection,
                          check_.get()) != XMPP_EOK) {
    check_->answer = Check::Answer::Unknown;
    check_->ended = true;
  }
  checkPump_->start();
}

void XmppConnection::pollCheck() {
  if (!check_->ended) {
    check_->reached = check_->reached || xmpp_conn_is_connected(check_->conn);
    xmpp_run_once(check_->ctx, 0);
  }
  const bool late = check_->clock.elapsed() >= kCheckLimitMs;
  if (!(check_->answer && check_->ended) && !late) return;
  const End why = check_->answer == Check::Answer::Refused ? End::AccountRemoved : End::Network;
  releaseCheck();
  // Reported from a fresh turn of the event loop, as every end is: whoever
  // hears it may delete this connection. An end without a reason has no text.
  const unsigned session = session_;
  QTimer::singleShot(0, this, [this, session, why] {
    if (session == session_) reportEnd(why, {});
  });
}

void XmppConnection::releaseCheck() {
  checkPump_->stop();
  check_.reset();
}

void XmppConnection::stanzaArrived(const XmlNode& stanza) {
  if (onStanza) onStanza(stanza);
}

}  // namespace outside
