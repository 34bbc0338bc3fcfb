#pragma once
// A development-service store in a fresh temporary folder of its own, so that
// tests running side by side never share a database; the folder goes with it.
//
//   devservice::TemporaryStore world;
//   devservice::SampleShipping book(world.store());
#include "support/devservice/store/Store.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

namespace devservice {

class TemporaryStore {
 public:
  TemporaryStore();
  ~TemporaryStore();

  Store& store() { return *store_; }
  std::string path() const;
  // Closes the file and opens it again, as a restarted service does. What
  // referred to the old store must be made again over the returned one.
  Store& reopen();

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Store> store_;
};

}  // namespace devservice
