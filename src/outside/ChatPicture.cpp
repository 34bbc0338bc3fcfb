/*
 * Prepares and stores the pictures the member sends, and fetches the ones received. chatPicture
 * scales a picture down to the longest-side limit and flattens it onto white. saveChatPicture
 * writes that result as JPEG under a random name in an owner-only folder. loadChatPicture lets the
 * image loader fetch only the addresses the messaging client says its chat file store holds.
 */
#include "outside/ChatPicture.h"

#include "outside/Clients.h"
#include "outside/InstantMessagingClient.h"
#include "outside/OutsideLog.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QUuid>

namespace outside {

QImage chatPicture(const QImage& picture) {
  if (picture.isNull()) return {};
  // For example, a 2560×1440 picture becomes 1280×720, while one of 800×600 is kept as it is.
  QImage scaled = std::max(picture.width(), picture.height()) > kChatPictureLongestSide
                      ? picture.scaled(kChatPictureLongestSide, kChatPictureLongestSide, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation)
                      : picture;
  // JPEG keeps no transparency: what was see-through becomes white, not black.
  QImage flat(scaled.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, scaled);
  painter.end();
  return flat;
}

std::optional<QString> saveChatPicture(const QImage& picture) {
  const QDir folder(platform::documentsFolder() + QStringLiteral("/chat-pictures"));
  // If the folder cannot be made owner-only, nothing is written.
  if (!platform::ownerOnlyFolder(folder.path())) return std::nullopt;
  const QString path = folder.filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".jpg"));
  // The member's own picture: made owner-only before a byte of it is written.
  if (!platform::ownerOnlyFile(path) || !chatPicture(picture).save(path, "JPEG", 85)) {
    qCWarning(lcOutside) << "chat: the picture could not be written to" << path;
    // Removes whatever empty or partial file the failed step left behind.
    QFile::remove(path);
    return std::nullopt;
  }
  return path;
}

void loadChatPicture(const std::string& url, QObject* context, platform::ImageLoader::Done done) {
  platform::ImageLoader::Source store;
  store.allows = [](const QUrl& address) { return Clients::im().holdsChatPicture(address); };
  store.failsOnce = true;
  platform::ImageLoader::instance().load(QString::fromStdString(url), context, std::move(done), store);
}

}  // namespace outside
