#pragma once
// The store's tables grow by migrations: numbered steps, oldest first, each
// run once per file inside its own transaction and recorded in the table
// schema_version. A later change appends a step (a new table, a new column,
// sample rows for it) and never edits one that has landed: files made by
// earlier builds are brought up to date by the steps they lack.
#include "support/devservice/store/Database.h"

#include <vector>

namespace devservice {

struct Migration {
  int version;
  const char* what;
  void (*apply)(sql::Connection&);
};

// Every step, by version (1, 2, ...).
const std::vector<Migration>& migrations();

// Creates schema_version when missing and runs the steps the file lacks.
// Returns the file's version. Throws sql::Error when the file was made by a
// newer build than this one.
int migrate(sql::Database& db);

}  // namespace devservice
