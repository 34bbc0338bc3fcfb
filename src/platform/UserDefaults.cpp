#include "platform/UserDefaults.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PreferencesFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

namespace platform {

namespace {
constexpr int kDeadLockAgeMs = 1000;

QString k(const std::string& key) {
  // "/" would make a group in QSettings; the keys we use have none, but keep
  // any that do as one flat key.
  return QString::fromStdString(key).replace('/', QChar(0x2215));
}

// A write goes to a temporary file beside the preferences, named after them
// ("preferences.ini." and six letters), renamed over them when complete. A
// kill before the rename leaves that file behind, holding a copy of the
// preferences (the member record included) that nothing would ever remove.
// Writers hold the preferences' lock file throughout, so under that lock any
// such file is stale. Nothing else is touched: not a file set aside as
// unreadable, not a name of another shape.
//
// The lock files may be what a kill left too: one killed between creating a
// lock file and writing its owner into it leaves it empty, which Qt takes for
// stale only after 30 seconds, and every write waits that long. That goes for
// the preferences' lock and for the one Qt takes while it removes a stale
// lock. Qt removes a lock file only when no live process holds it, so a short
// stale time here clears a dead writer's lock without taking a live one's.
bool lockAgainstWriters(QLockFile& lock) {
  lock.setStaleLockTime(kDeadLockAgeMs);
  return lock.tryLock(kDeadLockAgeMs + 500);
}

void clearWhatKilledWritesLeft(const QString& path) {
  const QFileInfo preferences(path);
  const QDir folder = preferences.absoluteDir();
  // Taking the locks costs a few file writes at every start: only when a
  // kill left something (a temporary file or a lock file) is it worth it.
  const QStringList leftovers = folder.entryList(
      {preferences.fileName() + ".??????", preferences.fileName() + ".lock*"}, QDir::Files | QDir::Hidden);
  if (leftovers.isEmpty()) return;
  QLockFile remover(path + ".lock.rmlock");
  if (lockAgainstWriters(remover)) remover.unlock();
  QLockFile lock(path + ".lock");
  if (!lockAgainstWriters(lock)) return;  // a write under way elsewhere: next launch then
  const QRegularExpression temporary(
      QRegularExpression::anchoredPattern(QRegularExpression::escape(preferences.fileName()) + "\\.[A-Za-z]{6}"));
  for (const QString& name : folder.entryList({preferences.fileName() + ".??????"}, QDir::Files | QDir::Hidden)) {
    if (!temporary.match(name).hasMatch()) continue;
    if (QFile::remove(folder.filePath(name))) qCInfo(lcPlatform) << "removed a stale temporary preferences file";
  }
}

// An unreadable file is kept for inspection instead of being overwritten;
// the store goes on empty.
void setAside(const QString& path) {
  const QString aside = path + ".corrupt-" + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss");
  qCWarning(lcPlatform) << "preferences file is unreadable; moved aside to" << aside;
  QFile::rename(path, aside);
}

bool readable(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return true;  // absent or closed to us: nothing to set aside
  QSettings::SettingsMap ignored;
  return preferences_file::read(file, ignored);
}

// The member record inside carries an account password. QSettings writes the
// file through a save file, which makes a new file with the umask's
// permissions (0644 under the usual one) but keeps those of a file it
// replaces: a file made owner-only before the first write stays so from its
// first byte on.
void keepOwnerOnly(const QSettings& settings) { ownerOnlyFile(settings.fileName()); }

}  // namespace

UserDefaults& UserDefaults::standard() {
  static UserDefaults defaults;
  return defaults;
}

UserDefaults::UserDefaults() { open(); }

void UserDefaults::open() {
  const QString path = preferencesPath();
  clearWhatKilledWritesLeft(path);
  settings_ = std::make_unique<QSettings>(path, preferences_file::format());
  if (settings_->status() == QSettings::FormatError) {
    settings_.reset();
    setAside(path);
    settings_ = std::make_unique<QSettings>(path, preferences_file::format());
  }
}

void UserDefaults::reload() {
  synchronize();
  open();
}

bool UserDefaults::contains(const std::string& key) const { return settings_->contains(k(key)); }

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
  QVariant v = settings_->value(k(key));
  if (!v.isValid()) return std::nullopt;
  return v.toString().toStdString();
}

long long UserDefaults::integerForKey(const std::string& key) const {
  bool ok = false;
  long long n = settings_->value(k(key)).toLongLong(&ok);
  return ok ? n : 0;
}

bool UserDefaults::boolForKey(const std::string& key) const {
  QVariant v = settings_->value(k(key));
  if (!v.isValid()) return false;
  const QString s = v.toString().trimmed().toLower();
  if (s == "true" || s == "yes") return true;
  bool ok = false;
  long long n = s.toLongLong(&ok);
  return ok && n != 0;
}

void UserDefaults::setString(const std::string& key, const std::string& value) {
  write(key, QString::fromStdString(value));
}

void UserDefaults::setInteger(const std::string& key, long long value) { write(key, value); }

void UserDefaults::setBool(const std::string& key, bool value) { write(key, value); }

// A value set again unchanged (the device identifier at every launch) would
// still have the file rewritten, under a lock file, each with a flush to the
// disk, before the first frame is painted.
void UserDefaults::write(const std::string& key, const QVariant& value) {
  const QString name = k(key);
  unwrittenRemovals_.removeAll(name);
  if (settings_->contains(name) && settings_->value(name) == value) return;
  keepOwnerOnly(*settings_);
  settings_->setValue(name, value);
}

void UserDefaults::removeObject(const std::string& key) {
  keepOwnerOnly(*settings_);
  const QString name = k(key);
  settings_->remove(name);
  if (!unwrittenRemovals_.contains(name)) unwrittenRemovals_.append(name);
}

bool UserDefaults::fileContains(const std::string& key) const {
  QFile file(settings_->fileName());
  QSettings::SettingsMap stored;
  // One that does not read is set aside at the next launch, which starts empty.
  return file.open(QIODevice::ReadOnly) && preferences_file::read(file, stored) && stored.contains(k(key));
}

void UserDefaults::synchronize() {
  // A file changed under the running application is read again before the
  // write; one it cannot have written goes aside first, as at start-up.
  if (!readable(settings_->fileName())) {
    setAside(settings_->fileName());
    keepOwnerOnly(*settings_);
  }
  settings_->sync();
  // The member record inside carries an account password: owner-only.
  QFile::setPermissions(settings_->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (settings_->status() != QSettings::AccessError) {
    unwrittenRemovals_.clear();
    return;
  }
  // QSettings keeps its error once it had one, so this may also follow a
  // write that went through; erasing what is no longer there changes nothing.
  qCWarning(lcPlatform) << "could not write the preferences file" << settings_->fileName();
  // Most likely the disk is full, which refuses the new file every write
  // makes but not an erasure in place. QSettings keeps the removals pending
  // and writes them with the rest once it can.
  if (unwrittenRemovals_.isEmpty()) return;
  if (preferences_file::eraseInPlace(settings_->fileName(), unwrittenRemovals_))
    unwrittenRemovals_.clear();
  else
    qCWarning(lcPlatform) << "could not erase removed keys from the preferences file either";
}

}  // namespace platform
