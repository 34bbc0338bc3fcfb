#pragma once
// Bounds on one network reply, for every download the application makes: the
// body is refused as soon as it grows past a size far above any real one
// (before the rest is read), and a deadline, when given, ends the reply after
// that long in all, whether the far end is silent or trickles bytes.
#include <QNetworkReply>
#include <QString>

#include <chrono>
#include <optional>

namespace platform {

void guardReply(QNetworkReply* reply, qint64 maxBytes, std::optional<std::chrono::milliseconds> deadline = {});
// Why the guard ended the reply ("" when it did not).
QString cutShort(const QNetworkReply* reply);

}  // namespace platform
