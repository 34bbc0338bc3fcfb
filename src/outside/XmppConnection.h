#pragma once
// One XMPP client connection through libstrophe, driven by the Qt event loop:
// while a session is open a timer lets libstrophe read and write without
// waiting, so stanzas arrive on the main thread. Opening a session and
// registering an account are blocking calls bounded by their time limit.
//
// The connection uses TLS whenever the server offers it (certificates are
// checked); a server on loopback without TLS is accepted. libstrophe's own
// log, which would show the traffic and so the authentication, is never
// switched on: only its warnings and errors reach our log.
#include "outside/Error.h"
#include "outside/XmlNode.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

class QTimer;
struct _xmpp_ctx_t;
struct _xmpp_conn_t;

namespace outside {

struct XmppEndpoint {
  std::string host;    // where to connect; "" asks DNS for the domain's server
  int port = 0;        // 0: the default port
  std::string domain;  // the accounts' domain (the part after "@")
  std::string resource = "velko";
};

class XmppConnection : public QObject {
  Q_OBJECT
 public:
  // Why a session ended without being closed by us.
  enum class End { Network, Conflict, AccountRemoved, Other };

  explicit XmppConnection(XmppEndpoint endpoint, QObject* parent = nullptr);
  ~XmppConnection() override;

  // Every stanza of an open session.
  std::function<void(const XmlNode& stanza)> onStanza;
  // The server or the network ended the session.
  std::function<void(End why, const std::string& text)> onEnded;

  const XmppEndpoint& endpoint() const { return endpoint_; }
  // Authenticates as user@domain/resource; nullopt once the session is open.
  // A refused authentication answers ImErrorCode::kUserNotFound, as XMPP does
  // not tell an unknown account from a wrong password.
  std::optional<Error> open(const std::string& user, const std::string& password, int timeoutMs);
  // Creates an account by in-band registration over a connection of its own.
  std::optional<Error> registerAccount(const std::string& user, const std::string& password, int timeoutMs);
  // Ends the session (no event follows).
  void close();
  bool isOpen() const { return open_; }
  std::string fullJid() const;
  std::string bareJid(const std::string& user) const { return user + "@" + endpoint_.domain; }

  // Writes a stanza on the open session; false when none is open.
  bool send(const XmlNode& stanza);

 private:
  friend struct XmppCallbacks;
  void poll();
  void release();
  void connectionEvent(int status, int error, int streamErrorType, const std::string& text);
  void stanzaArrived(const XmlNode& stanza);

  XmppEndpoint endpoint_;
  _xmpp_ctx_t* ctx_ = nullptr;
  _xmpp_conn_t* conn_ = nullptr;
  QTimer* pump_ = nullptr;
  std::string user_;
  bool open_ = false;
  bool closing_ = false;
  // The outcome of a blocking open, once known.
  std::optional<std::optional<Error>> opening_;
};

}  // namespace outside
