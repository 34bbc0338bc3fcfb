#include "outside/ChatFileStore.h"

#include <QStringList>

namespace outside {

namespace {

struct Parts {
  QString scheme;
  QString host;
  int port = 0;
  QStringList segments;  // the decoded path's, the empty first one left out
};

// The parts a server reads of url; nullopt where it could read them otherwise
// than we do.
std::optional<Parts> partsOf(const QUrl& url) {
  if (!url.isValid()) return std::nullopt;
  Parts p;
  p.scheme = url.scheme().toLower();
  const int defaultPort = p.scheme == QLatin1String("https") ? 443 : p.scheme == QLatin1String("http") ? 80 : -1;
  if (defaultPort < 0 || !url.userInfo().isEmpty() || url.host().isEmpty()) return std::nullopt;
  p.host = url.host(QUrl::FullyDecoded).toLower();
  p.port = url.port(defaultPort);
  const QString path = url.path(QUrl::FullyDecoded);
  if (!path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'))) return std::nullopt;
  p.segments = path.mid(1).split(QLatin1Char('/'));
  for (const QString& s : p.segments)
    if (s == QLatin1String(".") || s == QLatin1String("..")) return std::nullopt;
  return p;
}

}  // namespace

std::optional<ChatFileStore> ChatFileStore::ofUpload(const std::string& downloadUrl) {
  const std::optional<Parts> p = partsOf(QUrl(QString::fromStdString(downloadUrl), QUrl::StrictMode));
  if (!p) return std::nullopt;
  QStringList folders = p->segments;
  folders.removeLast();  // the file's name
  if (!folders.isEmpty()) folders.removeLast();  // the upload's own folder
  ChatFileStore store;
  store.scheme_ = p->scheme;
  store.host_ = p->host;
  store.port_ = p->port;
  store.folder_ = QLatin1Char('/') + folders.join(QLatin1Char('/'));
  if (!store.folder_.endsWith(QLatin1Char('/'))) store.folder_ += QLatin1Char('/');
  return store;
}

bool ChatFileStore::holds(const QUrl& url) const {
  const std::optional<Parts> p = partsOf(url);
  if (!p || p->scheme != scheme_ || p->host != host_ || p->port != port_) return false;
  const QString path = QLatin1Char('/') + p->segments.join(QLatin1Char('/'));
  // A file in the folder, never the folder itself.
  return path.startsWith(folder_) && path.size() > folder_.size();
}

bool ChatFileStore::holds(const std::string& url) const {
  return holds(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

QString ChatFileStore::prefix() const {
  return scheme_ + QStringLiteral("://") + host_ + QLatin1Char(':') + QString::number(port_) + folder_;
}

}  // namespace outside
