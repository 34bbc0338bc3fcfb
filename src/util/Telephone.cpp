#include "util/Telephone.h"

#include "platform/Application.h"
#include "platform/Log.h"

#include <QUrl>

namespace util {

bool isTelephoneText(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const bool digit = u >= u'0' && u <= u'9';
    if (!digit && u != u'+' && u != u'-' && u != u' ' && u != u'#' && u != u'*' && u != u',') return false;
  }
  return true;
}

bool dialTelephone(const QString& number) {
  if (!isTelephoneText(number)) {
    // The text itself stays out of the log: it came from outside and is no number.
    qCWarning(lcApp) << "not dialling: the number holds" << number.size() << "characters, not all of a telephone number";
    return false;
  }
  // The desktop knows no "telprompt": "tel" hands the number to whatever
  // dialler the system has, which asks before it calls.
  QUrl url;
  url.setScheme(QStringLiteral("tel"));
  url.setPath(number);
  return platform::Application::shared().openURL(url);
}

}  // namespace util
