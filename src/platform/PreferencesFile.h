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

}  // namespace platform::preferences_file
