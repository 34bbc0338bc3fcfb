/*
 * Builds the store: opens the database, runs the migrations, then gives each repository the shared
 * database. nowText formats the current local time.
 */
#include "support/devservice/store/Store.h"

#include "support/devservice/store/Migrations.h"

#include <QDateTime>

namespace devservice {

// Members initialise in declaration order: db_, then version_ from migrate, so tables exist before
// any repository is built.
Store::Store(const std::string& path)
    : db_(path), version_(migrate(db_)), members_(db_), addresses_(db_), orders_(db_),
      wallets_(db_), checkCodes_(db_), payments_(db_), authCodes_(db_) {}

// Local time, not UTC.
std::string nowText() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

}  // namespace devservice
