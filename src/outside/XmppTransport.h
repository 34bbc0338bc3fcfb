#pragma once
// What the program asks of the chat module: one XMPP client connection
// (libstrophe, and with it the TLS library), which XmppModule loads when the
// chat first logs in or registers, so that a start that never chats never
// loads them. Only this header, XmlNode and Error are shared between the
// program and the module: keep it free of code but the trivial.
#include "outside/Error.h"
#include "outside/XmlNode.h"

#include <QtPlugin>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace outside {

struct XmppEndpoint {
  std::string host;    // where to connect; "" asks DNS for the domain's server
  int port = 0;        // 0: the default port
  std::string domain;  // the accounts' domain (the part after "@")
  std::string resource = "velko";
};

// One client connection, driven by the Qt event loop: stanzas of an open
// session arrive on the main thread. Opening a session and registering an
// account are blocking calls bounded by their time limit.
class XmppTransport {
 public:
  // Why a session ended without being closed by us.
  enum class End { Network, Conflict, AccountRemoved, Other };

  virtual ~XmppTransport() = default;

  // Every stanza of an open session.
  std::function<void(const XmlNode& stanza)> onStanza;
  // The server or the network ended the session.
  std::function<void(End why, const std::string& text)> onEnded;

  virtual const XmppEndpoint& endpoint() const = 0;
  // Authenticates as user@domain/resource; nullopt once the session is open.
  // A refused authentication answers ImErrorCode::kUserNotFound, as XMPP does
  // not tell an unknown account from a wrong password.
  virtual std::optional<Error> open(const std::string& user, const std::string& password, int timeoutMs) = 0;
  // Creates an account by in-band registration over a connection of its own.
  virtual std::optional<Error> registerAccount(const std::string& user, const std::string& password,
                                               int timeoutMs) = 0;
  // Ends the session (no event follows).
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Writes a stanza on the open session; false when none is open.
  virtual bool send(const XmlNode& stanza) = 0;

  std::string bareJid(const std::string& user) const { return user + "@" + endpoint().domain; }
};

// The module's entry.
class XmppTransportFactory {
 public:
  virtual ~XmppTransportFactory() = default;
  virtual std::unique_ptr<XmppTransport> createTransport(XmppEndpoint endpoint) = 0;
  // One stanza written as XML, read as a connection reads what arrives;
  // nullopt when it is no stanza or nests deeper than kMaxXmlDepth.
  virtual std::optional<XmlNode> parseStanza(const std::string& xml) = 0;
};

}  // namespace outside

#define VelkoXmppTransportFactory_iid "org.velko.XmppTransportFactory/2"
Q_DECLARE_INTERFACE(outside::XmppTransportFactory, VelkoXmppTransportFactory_iid)
