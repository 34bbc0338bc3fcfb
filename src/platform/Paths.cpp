#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace platform {

namespace {
QString g_root;
}

void setDataRoot(const QString& path) { g_root = path; }

QString dataRoot() {
  QString root = g_root;
  if (root.isEmpty()) root = qEnvironmentVariable("VELKO_HOME");
  if (root.isEmpty()) {
    root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/velko";
  }
  if (!QDir(root).exists()) {
    QDir().mkpath(root);
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return root;
}

QString preferencesPath() { return dataRoot() + "/preferences.ini"; }

QString documentsFolder() {
  QString dir = dataRoot() + "/Documents";
  QDir().mkpath(dir);
  return dir;
}

}  // namespace platform
