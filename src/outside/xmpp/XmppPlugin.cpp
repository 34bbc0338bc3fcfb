#include "XmppPlugin.h"

#include "XmppConnection.h"

#include <QLoggingCategory>

// The outside clients' category by name: the module has no share in the program's objects.
Q_LOGGING_CATEGORY(lcOutside, "velko.outside")

namespace outside {

std::unique_ptr<XmppTransport> XmppPlugin::createTransport(XmppEndpoint endpoint) {
  return std::make_unique<XmppConnection>(std::move(endpoint));
}

std::optional<XmlNode> XmppPlugin::parseStanza(const std::string& xml) { return outside::parseStanza(xml); }

}  // namespace outside
