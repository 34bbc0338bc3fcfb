#include "platform/ReplyGuard.h"

#include <QTimer>

namespace platform {

namespace {

constexpr const char* kCutShort = "velkoCutShort";

void cut(QNetworkReply* reply, const QString& why) {
  if (reply->isFinished() || !reply->property(kCutShort).isNull()) return;
  reply->setProperty(kCutShort, why);
  reply->abort();  // finishes the reply with an error
}

}  // namespace

void guardReply(QNetworkReply* reply, qint64 maxBytes, std::optional<std::chrono::milliseconds> deadline) {
  const QString tooLarge = QStringLiteral("reply larger than %1 bytes").arg(maxBytes);
  // A declared length past the bound is refused before any of the body comes.
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, tooLarge] {
    if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes) cut(reply, tooLarge);
  });
  // The body stays buffered in the reply until it finishes, so what is
  // available is what has come (after any decompression).
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes, tooLarge] {
    if (reply->bytesAvailable() > maxBytes) cut(reply, tooLarge);
  });
  if (deadline) {
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] { cut(reply, QStringLiteral("timed out")); });
    timer->start(*deadline);
  }
}

QString cutShort(const QNetworkReply* reply) { return reply->property(kCutShort).toString(); }

}  // namespace platform
