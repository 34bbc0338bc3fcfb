/*
 * Keeps a Store in a file inside its own QTemporaryDir. dir_ is declared before store_, so the
 * folder is created before the store opens its file and is removed only after the store is gone.
 */
#include "support/devservice/TemporaryStore.h"

#include <stdexcept>

namespace devservice {

TemporaryStore::TemporaryStore() {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder for a store");
  store_ = std::make_unique<Store>(path());
}

TemporaryStore::~TemporaryStore() = default;

std::string TemporaryStore::path() const { return dir_.filePath(QStringLiteral("world.sqlite3")).toStdString(); }

Store& TemporaryStore::reopen() {
  // The old Store is released before a new one opens the same file, so two Store objects never
  // hold it at once.
  store_.reset();
  store_ = std::make_unique<Store>(path());
  return *store_;
}

}  // namespace devservice
