/*
 * One temporary folder serves the whole test program as its data root; resetHome empties it,
 * recreates it, installs it as the data root and then reloads preferences.
 */
#include "support/TestHome.h"

#include "platform/Paths.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QTemporaryDir>

namespace testsupport {

namespace {
QTemporaryDir& home() {
  static QTemporaryDir dir;
  return dir;
}
}  // namespace

QString homePath() { return home().path(); }

void resetHome() {
  QDir d(home().path());
  d.removeRecursively();
  QDir().mkpath(home().path());
  platform::setDataRoot(home().path());
  platform::UserDefaults::standard().reload();
}

QString fixturePath(const QString& name) {
  QString root = qEnvironmentVariable("VELKO_FIXTURES");
  // The environment variable wins over the folder built in at compile time.
  if (root.isEmpty()) root = QStringLiteral(VELKO_FIXTURES_DIR);
  return root + "/" + name;
}

}  // namespace testsupport
