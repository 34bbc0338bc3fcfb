#pragma once
// Finds and loads the chat module (outside/xmpp/: libstrophe and the TLS
// library behind it) the first time the chat logs in or registers; see
// platform::PluginModule for where it is looked for and what happens when it
// cannot be loaded.
#include "outside/XmppTransport.h"
#include "platform/PluginModule.h"

namespace outside {

class XmppModule : public platform::PluginModule {
 public:
  // Looks in these folders, in order.
  explicit XmppModule(QStringList folders);
  // The program's own: next to the executable, then the build's folder.
  static XmppModule& shared();
  // The module's file name on this platform.
  static QString fileName();

  // A connection of the module; null without the module (errorString() says why).
  std::unique_ptr<XmppTransport> createTransport(XmppEndpoint endpoint);
  // A stanza written as XML, read as the module's connections read what
  // arrives; nullopt when it is none, nests too deep, or without the module.
  std::optional<XmlNode> parseStanza(const std::string& xml);
};

}  // namespace outside
