/*
 * Builds the links a share record carries. Each link starts from the record's shareWebUrl, which
 * is kept only when VLWebViewController::isLoadable accepts it. Query parameters are then appended
 * with QString::arg. An address that is missing or not accepted gives an empty link rather than a
 * partial one.
 */
#include "community/ShareRecord.h"

#include "shell/VLWebViewController.h"

#include <QUrl>

namespace community {

namespace {

// The share address when the application may hand it on, else empty.
QString webAddress(const Json& record) {
  const QString address = text(record, "shareWebUrl");
  return VLWebViewController::isLoadable(QUrl(address)) ? address : QString();
}

}  // namespace

QString text(const Json& record, const char* key) { return QString::fromStdString(json::stringValue(record, key)); }

QString memberLink(const Json& shareRecord, const std::string& memberId) {
  const QString base = webAddress(shareRecord);
  if (base.isEmpty()) return {};
  // The member id goes in as it stands: base B and id 42 give "B?memberId=42".
  return QStringLiteral("%1?memberId=%2").arg(base, QString::fromStdString(memberId));
}

QString rewardLink(const Json& shareRecord) {
  const QString base = webAddress(shareRecord);
  if (base.isEmpty()) return {};
  // A missing orderType or orderId leaves its value empty rather than dropping the link, e.g.
  // "B?orderType=&orderId=7".
  return QStringLiteral("%1?orderType=%2&orderId=%3").arg(base, text(shareRecord, "orderType"), text(shareRecord, "orderId"));
}

}  // namespace community
