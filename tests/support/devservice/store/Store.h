#pragma once
// The development service's world, kept in one SQLite file so that members,
// address books, orders, wallets and payments outlive a restart. Each area has
// a repository of its own (members, addresses, orders, wallets, check codes,
// payments, WeChat authorisation codes); the operation handlers call these and
// stay thin. The tables are made and grown by migrations (Migrations.h); the
// sample world is written once, by one of them, when the file is new.
//
//   devservice::Store store("/path/velko-devservice.sqlite3");
//   std::optional<Json> member = store.members().signIn(mobileNo, password);
//
// Thread-safe: the repositories share one connection behind a mutex.
// Delete the file to start again from the sample world.
#include "support/devservice/store/Addresses.h"
#include "support/devservice/store/AuthCodes.h"
#include "support/devservice/store/CheckCodes.h"
#include "support/devservice/store/Database.h"
#include "support/devservice/store/Members.h"
#include "support/devservice/store/Orders.h"
#include "support/devservice/store/Payments.h"
#include "support/devservice/store/Wallets.h"

#include <string>

namespace devservice {

class Store {
 public:
  // Opens the file (creating it when missing; its folder must exist) and
  // brings its tables up to date. Throws sql::Error naming the file when it
  // cannot be opened, is not a database or was made by a newer build.
  explicit Store(const std::string& path);
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  Members& members() { return members_; }
  Addresses& addresses() { return addresses_; }
  Orders& orders() { return orders_; }
  Wallets& wallets() { return wallets_; }
  CheckCodes& checkCodes() { return checkCodes_; }
  Payments& payments() { return payments_; }
  AuthCodes& authCodes() { return authCodes_; }
  const Members& members() const { return members_; }
  const Addresses& addresses() const { return addresses_; }
  const Orders& orders() const { return orders_; }
  const Wallets& wallets() const { return wallets_; }
  const Payments& payments() const { return payments_; }

  // For a later area's repository, and for tests that look at the tables.
  sql::Database& database() { return db_; }
  int schemaVersion() const { return version_; }
  const std::string& path() const { return db_.path(); }

 private:
  sql::Database db_;
  int version_;
  Members members_;
  Addresses addresses_;
  Orders orders_;
  Wallets wallets_;
  CheckCodes checkCodes_;
  Payments payments_;
  AuthCodes authCodes_;
};

// The time now as the service writes times: "yyyy-MM-dd HH:mm:ss".
std::string nowText();

}  // namespace devservice
