#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
QString g_root;

constexpr mode_t kOwnerOnlyFolder = S_IRWXU;
constexpr mode_t kOwnerOnlyFile = S_IRUSR | S_IWUSR;

bool isFolder(const QByteArray& path) {
  struct stat s {};
  return ::stat(path.constData(), &s) == 0 && S_ISDIR(s.st_mode);
}

// mkdir's mode passes through the umask, which may take more (even the
// owner's own bits) or, being 0, nothing: the mode is set again on what was
// just made. A folder that someone else made meanwhile is left alone.
bool makeFolder(const QByteArray& path) {
  if (::mkdir(path.constData(), kOwnerOnlyFolder) == 0) return ::chmod(path.constData(), kOwnerOnlyFolder) == 0;
  if (errno == EEXIST) return isFolder(path);
  if (errno != ENOENT) return false;
  const qsizetype slash = path.lastIndexOf('/');
  if (slash <= 0 || !makeFolder(path.left(slash))) return false;
  if (::mkdir(path.constData(), kOwnerOnlyFolder) == 0) return ::chmod(path.constData(), kOwnerOnlyFolder) == 0;
  return errno == EEXIST && isFolder(path);
}
}  // namespace

bool ownerOnlyFolder(const QString& path) {
  const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
  struct stat s {};
  if (::stat(native.constData(), &s) != 0) return makeFolder(native);
  if (!S_ISDIR(s.st_mode)) return false;
  // A folder made open by an earlier version (or a umask of 022).
  if ((s.st_mode & (S_IRWXG | S_IRWXO)) && s.st_uid == ::geteuid())
    ::chmod(native.constData(), s.st_mode & ~(S_IRWXG | S_IRWXO) & 07777);
  return true;
}

bool ownerOnlyFile(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kOwnerOnlyFile);
  if (fd < 0) return errno == EEXIST;
  const bool made = ::fchmod(fd, kOwnerOnlyFile) == 0;
  ::close(fd);
  return made;
}

void setDataRoot(const QString& path) { g_root = path; }

QString dataRoot() {
  QString root = g_root;
  if (root.isEmpty()) root = qEnvironmentVariable("VELKO_HOME");
  if (root.isEmpty()) {
    root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/velko";
  }
  ownerOnlyFolder(root);
  return root;
}

QString preferencesPath() { return dataRoot() + "/preferences.ini"; }

QString documentsFolder() {
  QString dir = dataRoot() + "/Documents";
  ownerOnlyFolder(dir);
  return dir;
}

}  // namespace platform
