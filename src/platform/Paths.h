#pragma once
// Every file the application keeps lives under one root folder. VELKO_HOME
// moves it, so tests and the development service never touch a real profile.
//
// What is kept there is the member's own (the member record, the device
// identifier, chat pictures): the root and every folder the application makes
// in it are open to their owner only, and every file it makes there is
// readable and writable by its owner only, whatever the umask.
#include <QString>

namespace platform {

// The root: $VELKO_HOME when set, else the user's application data folder
// (made when missing, closed to group and others when it was open to them).
QString dataRoot();
// The preferences file under the root.
QString preferencesPath();
// The documents folder under the root (made on first use, as the root is).
QString documentsFolder();

// Overrides the root for this process (tests); an empty text restores the default.
void setDataRoot(const QString& path);

// Makes path a folder that only its owner may enter: missing folders on the
// way are made so; an existing one (one of the application's own folders) is
// closed to group and others. False when there is no folder there at the end.
bool ownerOnlyFolder(const QString& path);

// Makes an empty file at path that only its owner may read and write, unless
// a file is there already (left as it is). A writer that then opens the file,
// or replaces it through a save file as QSettings does, keeps its
// permissions. False when there is no file there at the end.
bool ownerOnlyFile(const QString& path);

}  // namespace platform
