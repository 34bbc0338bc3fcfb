#pragma once
// The preferences store: text, integer and flag values under string keys, kept
// in one INI file under the data root (see PreferencesFile.h: a file holding
// anything else is unreadable, set aside, and the store starts empty). Writes go through a temporary file and a
// rename, so a kill during a write leaves the old file or the new one; the
// temporary file or empty lock file such a kill may leave behind is cleared
// when the store opens.
//
// A removal reaches the disk even when it is full: when the file cannot be
// written anew, the removed keys' lines are erased where they stand, which
// takes no new room (a sign-out must not survive a full disk). What else is
// pending stays pending, and every other line of the file stays as it was.
#include <QSettings>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

namespace platform {

class UserDefaults {
 public:
  static UserDefaults& standard();

  bool contains(const std::string& key) const;
  std::optional<std::string> stringForKey(const std::string& key) const;
  long long integerForKey(const std::string& key) const;  // 0 when absent or not a number
  bool boolForKey(const std::string& key) const;           // false when absent

  void setString(const std::string& key, const std::string& value);
  void setInteger(const std::string& key, long long value);
  void setBool(const std::string& key, bool value);
  void removeObject(const std::string& key);
  // Writes pending changes to disk.
  void synchronize();
  // Whether the file on disk holds key: what the next launch would read,
  // whatever is pending here.
  bool fileContains(const std::string& key) const;

  // Drops the in-memory state and reads the file again, as a new launch would.
  void reload();

 private:
  UserDefaults();
  void open();
  void write(const std::string& key, const QVariant& value);
  std::unique_ptr<QSettings> settings_;
  // Keys removed since the file was last written (QSettings' own names).
  QStringList unwrittenRemovals_;
};

}  // namespace platform
