/*
 * Forwards connection creation and stanza parsing to the chat module's factory, which is loaded on
 * first use; when loading fails, each answers null or nullopt.
 */
#include "outside/XmppModule.h"

namespace outside {

XmppModule::XmppModule(QStringList folders)
    : PluginModule(fileName(), QStringLiteral("chat (XMPP)"), QStringLiteral("the chat cannot reach its server:"),
                   std::move(folders)) {}

XmppModule& XmppModule::shared() {
  // Built on the first call only, so every caller shares one loader and its folder list.
  static XmppModule module(programFolders(QStringLiteral(VELKO_XMPP_BUILD_DIR)));
  return module;
}

QString XmppModule::fileName() { return QStringLiteral(VELKO_XMPP_MODULE); }

std::unique_ptr<XmppTransport> XmppModule::createTransport(XmppEndpoint endpoint) {
  if (XmppTransportFactory* factory = load<XmppTransportFactory>()) return factory->createTransport(std::move(endpoint));
  return nullptr;
}

std::optional<XmlNode> XmppModule::parseStanza(const std::string& xml) {
  if (XmppTransportFactory* factory = load<XmppTransportFactory>()) return factory->parseStanza(xml);
  return std::nullopt;
}

}  // namespace outside
