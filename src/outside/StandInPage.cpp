#include "outside/StandInPage.h"

#include "outside/OutsideLog.h"
#include "platform/AddressQuery.h"
#include "platform/Application.h"
#include "platform/Config.h"

#include <QRandomGenerator>
#include <QUrl>

namespace outside {

bool openStandInPage(const std::string& configKey, const std::vector<platform::FormField>& items, const char* what) {
  const std::string page = platform::Config::current().value(configKey);
  // An unset key is the only failure whose log line names the key.
  if (page.empty()) {
    qCWarning(lcOutside).noquote() << what << "needs the phone app, which is not available on this desktop (no"
                                   << QString::fromStdString(configKey) << "page is configured)";
    return false;
  }
  // The address carries payment fields: it is handed on, never logged.
  const QUrl address(QString::fromStdString(platform::addressWithQuery(page, items)));
  if (!platform::Application::shared().openURL(address)) {
    qCWarning(lcOutside).noquote() << what << "could not open its page in the desktop's browser";
    return false;
  }
  qCInfo(lcOutside).noquote() << what << "handed to its page in the desktop's browser";
  return true;
}

std::string freshReturnState() {
  QByteArray bytes(16, '\0');
  // The 16 bytes are filled as four 32-bit words from the system generator and then hex-encoded,
  // so each state is 32 hex characters.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
  return bytes.toHex().toStdString();
}

}  // namespace outside
