#pragma once
// The preferences file's format: INI as QSettings writes it (one [General]
// section, keys and values escaped the same way), so files written before
// stay readable, but read and written here and only for the plain values the
// store keeps: text, integers and flags. QSettings' own INI reader turns a
// value such as "@Variant(...)" into whatever object it describes; here a
// value the store could not have written makes the whole file unreadable,
// as a damaged file is.
#include <QSettings>

class QIODevice;

namespace platform::preferences_file {

// The format to open QSettings with (registered on first use).
QSettings::Format format();

// Reads device into map (text values only); false, with map untouched, for
// anything but what write produces or QSettings wrote for the same values.
bool read(QIODevice& device, QSettings::SettingsMap& map);
// Writes text, integer and flag values; false for a value of any other kind.
bool write(QIODevice& device, const QSettings::SettingsMap& map);

// Erases the lines of keys from the file at path where they stand, each
// overwritten by a comment line of its own length: unlike a write, which
// makes a new file, that takes no new room on the disk. A kill leaves the
// line whole or a comment. True when the file holds none of keys afterwards
// (also when it held none, or there is no file).
bool eraseInPlace(const QString& path, const QStringList& keys);

// What the disk allows, as tests make it: Full refuses every new file (so
// every write), Unwritable also every change in place.
enum class Disk { Writable, Full, Unwritable };
void setDiskForTesting(Disk disk);

}  // namespace platform::preferences_file
