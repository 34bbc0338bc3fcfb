#pragma once
// One XMPP client connection through libstrophe, driven by the Qt event loop:
// while a session is open a timer lets libstrophe read and write without
// waiting, so stanzas arrive on the main thread. Opening a session and
// registering an account are blocking calls bounded by their time limit.
//
// A server may end a session without its reason reaching us (Prosody loses the
// reason it has queued when our own words arrive as it closes). Such an end is
// reported only once a connection of its own has asked whether the account
// still signs in, without waiting: if it no longer does, the account was
// removed; otherwise the network ended the session.
//
// The connection uses TLS whenever the server offers it (certificates are
// checked); a server on loopback without TLS is accepted. libstrophe's own
// log, which would show the traffic and so the authentication, is never
// switched on: only its warnings and errors reach our log.
#include "outside/XmppTransport.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>

class QTimer;
struct _xmpp_ctx_t;
struct _xmpp_conn_t;

namespace outside {

// One stanza written as XML, read as the connection reads what arrives (the
// same parser and the same depth bound); nullopt when it is no stanza or nests
// too deep.
std::optional<XmlNode> parseStanza(const std::string& xml);

class XmppConnection : public QObject, public XmppTransport {
  Q_OBJECT
 public:
  explicit XmppConnection(XmppEndpoint endpoint, QObject* parent = nullptr);
  ~XmppConnection() override;

  const XmppEndpoint& endpoint() const override { return endpoint_; }
  std::optional<Error> open(const std::string& user, const std::string& password, int timeoutMs) override;
  std::optional<Error> registerAccount(const std::string& user, const std::string& password, int timeoutMs) override;
  void close() override;
  bool isOpen() const override { return open_; }
  bool send(const XmlNode& stanza) override;
  std::string fullJid() const;

 private:
  friend struct XmppCallbacks;
  void poll();
  void release();
  void connectionEvent(int status, int error, int streamErrorType, const std::string& text);
  void stanzaArrived(const XmlNode& stanza);
  void reportEnd(End why, const std::string& text);
  void checkAccount();
  void pollCheck();
  void releaseCheck();

  XmppEndpoint endpoint_;
  _xmpp_ctx_t* ctx_ = nullptr;
  _xmpp_conn_t* conn_ = nullptr;
  QTimer* pump_ = nullptr;
  std::string user_;
  // Kept while the session is open, for asking whether the account still signs in.
  std::string password_;
  // Counts sessions, so that news of one that ended never reaches the next.
  unsigned session_ = 0;
  bool open_ = false;
  bool closing_ = false;
  // The outcome of a blocking open, once known, and whether the connection
  // it makes reached the server.
  std::optional<std::optional<Error>> opening_;
  bool reached_ = false;

  // The check of an account whose session ended without a reason.
  struct Check;
  std::unique_ptr<Check> check_;
  QTimer* checkPump_ = nullptr;
};

}  // namespace outside
