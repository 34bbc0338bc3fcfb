#pragma once
// The chat module: XMPP client connections through libstrophe. It uses
// nothing of the program but outside/XmppTransport.h and XmlNode, so it
// carries no second copy of the program's state.
#include "outside/XmppTransport.h"

#include <QObject>

namespace outside {

class XmppPlugin : public QObject, public XmppTransportFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelkoXmppTransportFactory_iid)
  Q_INTERFACES(outside::XmppTransportFactory)
 public:
  std::unique_ptr<XmppTransport> createTransport(XmppEndpoint endpoint) override;
  std::optional<XmlNode> parseStanza(const std::string& xml) override;
};

}  // namespace outside
