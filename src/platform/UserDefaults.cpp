#include "platform/UserDefaults.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <QDateTime>
#include <QFile>

namespace platform {

namespace {
QString k(const std::string& key) {
  // "/" would make a group in QSettings; the keys we use have none, but keep
  // any that do as one flat key.
  return QString::fromStdString(key).replace('/', QChar(0x2215));
}
}  // namespace

UserDefaults& UserDefaults::standard() {
  static UserDefaults defaults;
  return defaults;
}

UserDefaults::UserDefaults() { open(); }

void UserDefaults::open() {
  const QString path = preferencesPath();
  settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
  if (settings_->status() == QSettings::FormatError) {
    // Keep the unreadable file for inspection instead of overwriting it, then start empty.
    const QString aside = path + ".corrupt-" + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss");
    qCWarning(lcPlatform) << "preferences file is unreadable; moved aside to" << aside;
    settings_.reset();
    QFile::rename(path, aside);
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
  }
}

void UserDefaults::reload() {
  settings_->sync();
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
  settings_->setValue(k(key), QString::fromStdString(value));
}

void UserDefaults::setInteger(const std::string& key, long long value) { settings_->setValue(k(key), value); }

void UserDefaults::setBool(const std::string& key, bool value) { settings_->setValue(k(key), value); }

void UserDefaults::removeObject(const std::string& key) { settings_->remove(k(key)); }

void UserDefaults::synchronize() {
  settings_->sync();
  // The member record inside carries an account password: owner-only.
  QFile::setPermissions(settings_->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (settings_->status() == QSettings::AccessError)
    qCWarning(lcPlatform) << "could not write the preferences file" << settings_->fileName();
}

}  // namespace platform
