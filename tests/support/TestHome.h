#pragma once
// Each test program keeps its preferences and documents in a private temporary
// folder; a test that needs a clean slate calls resetHome().
#include <QString>

namespace testsupport {

// Empties the private data root and reloads the preferences store.
void resetHome();
QString homePath();
// Path of a file under tests/support/fixtures.
QString fixturePath(const QString& name);

}  // namespace testsupport
