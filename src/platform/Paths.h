#pragma once
// Every file the application keeps lives under one root folder. VELKO_HOME
// moves it, so tests and the development service never touch a real profile.
#include <QString>

namespace platform {

// The root: $VELKO_HOME when set, else the user's application data folder.
QString dataRoot();
// The preferences file under the root.
QString preferencesPath();
// The documents folder under the root (created on first use).
QString documentsFolder();

// Overrides the root for this process (tests); an empty text restores the default.
void setDataRoot(const QString& path);

}  // namespace platform
