/*
 * Defines the schema steps in version order and applies the missing ones to a database file.
 * migrations() holds a static list that pairs each version with a description and a function.
 * migrate reads the highest version recorded in schema_version and refuses files newer than the
 * list's last step. It then runs each later step and records it in the same write call. Steps
 * build on earlier ones: seeding steps fill tables that earlier steps create, and step 15 rewrites
 * messages from the bills that step 13 creates.
 */
#include "support/devservice/store/Migrations.h"

#include "support/devservice/store/Accounts.h"
#include "support/devservice/store/Bills.h"
#include "support/devservice/store/MemberMoney.h"
#include "support/devservice/store/Messages.h"
#include "support/devservice/store/Referrals.h"
#include "support/devservice/store/SampleCompanies.h"
#include "support/devservice/store/SampleShipments.h"
#include "support/devservice/store/SampleWorld.h"
#include "support/devservice/store/Store.h"
#include "support/devservice/store/Waybills.h"

namespace devservice {

namespace {

// Column names are the service's own keys, so a row reads back as the
// record the service sends. Values are text, as the service sends them.
void createShippingTables(sql::Connection& c) {
  // memberId and orders.seq use AUTOINCREMENT, which records the highest id in sqlite_sequence. A
  // member's addresses and orders, and an order's steps, are declared to cascade on delete, and
  // each mobileNo and each orderId may appear only once.
  c.script(R"sql(
    CREATE TABLE members (
      memberId INTEGER PRIMARY KEY AUTOINCREMENT,
      mobileNo TEXT NOT NULL UNIQUE,
      passwordSalt BLOB NOT NULL,
      passwordDigest BLOB NOT NULL,
      passwordIterations INTEGER NOT NULL,
      hx_userId TEXT NOT NULL DEFAULT '',
      hx_userPwd TEXT NOT NULL DEFAULT '',
      isVL TEXT NOT NULL DEFAULT '1',
      memberName TEXT NOT NULL DEFAULT '',
      imgUrl TEXT NOT NULL DEFAULT '',
      sex TEXT NOT NULL DEFAULT '',
      shareNo TEXT NOT NULL DEFAULT '',
      createDate TEXT NOT NULL
    );
    CREATE TABLE addresses (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      memberId INTEGER NOT NULL REFERENCES members(memberId) ON DELETE CASCADE,
      roleType INTEGER NOT NULL CHECK (roleType IN (1, 2)),
      name TEXT NOT NULL,
      mobileNo TEXT NOT NULL,
      province TEXT NOT NULL,
      municipal TEXT NOT NULL,
      county TEXT NOT NULL,
      detail TEXT NOT NULL,
      isDefault INTEGER NOT NULL DEFAULT 0,
      createDate TEXT NOT NULL
    );
    CREATE INDEX addresses_by_member ON addresses (memberId, roleType);
    CREATE TABLE orders (
      seq INTEGER PRIMARY KEY AUTOINCREMENT,
      orderId TEXT NOT NULL UNIQUE,
      memberId INTEGER NOT NULL REFERENCES members(memberId) ON DELETE CASCADE,
      providerId TEXT NOT NULL DEFAULT '',
      providerName TEXT NOT NULL DEFAULT '',
      providerTel TEXT NOT NULL DEFAULT '',
      status TEXT NOT NULL DEFAULT '0',
      createDate TEXT NOT NULL DEFAULT '',
      isVL TEXT NOT NULL DEFAULT '',
      expressNum TEXT NOT NULL DEFAULT '',
      remarks TEXT NOT NULL DEFAULT '',
      amount TEXT NOT NULL DEFAULT '',
      checkCode TEXT NOT NULL DEFAULT '',
      payCode TEXT NOT NULL DEFAULT '',
      isUse TEXT NOT NULL DEFAULT '',
      postname TEXT NOT NULL DEFAULT '',
      postmobileNo TEXT NOT NULL DEFAULT '',
      postprovince TEXT NOT NULL DEFAULT '',
      postmunicipal TEXT NOT NULL DEFAULT '',
      postcounty TEXT NOT NULL DEFAULT '',
      postdetail TEXT NOT NULL DEFAULT '',
      acceptancename TEXT NOT NULL DEFAULT '',
      acceptancemobileNo TEXT NOT NULL DEFAULT '',
      acceptanceprovince TEXT NOT NULL DEFAULT '',
      acceptancemunicipal TEXT NOT NULL DEFAULT '',
      acceptancecounty TEXT NOT NULL DEFAULT '',
      acceptancedetail TEXT NOT NULL DEFAULT '',
      goodType TEXT NOT NULL DEFAULT '',
      goodWeight TEXT NOT NULL DEFAULT ''
    );
    CREATE INDEX orders_by_member ON orders (memberId, status);
    CREATE TABLE order_steps (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      orderId TEXT NOT NULL REFERENCES orders(orderId) ON DELETE CASCADE,
      state TEXT NOT NULL,
      time TEXT NOT NULL
    );
    CREATE INDEX order_steps_by_order ON order_steps (orderId);
  )sql");
}

// Amounts are whole fen (Amount.h).
void createPaymentTables(sql::Connection& c) {
  // A wallet's CHECK stops its balance from going below zero, so a debit past it fails its
  // statement. check_codes keeps one code per mobile number and type, payment amounts must be
  // positive, and prepayId, when set, must be unique.
  c.script(R"sql(
    CREATE TABLE wallets (
      memberId INTEGER PRIMARY KEY REFERENCES members(memberId) ON DELETE CASCADE,
      balance INTEGER NOT NULL DEFAULT 0 CHECK (balance >= 0)
    );
    CREATE TABLE check_codes (
      mobileNo TEXT NOT NULL,
      type TEXT NOT NULL,
      code TEXT NOT NULL,
      issuedAt TEXT NOT NULL,
      usedAt TEXT,
      PRIMARY KEY (mobileNo, type)
    );
    CREATE TABLE payments (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      orderId TEXT NOT NULL REFERENCES orders(orderId) ON DELETE CASCADE,
      memberId INTEGER NOT NULL,
      method TEXT NOT NULL CHECK (method IN ('wallet', 'wechat', 'alipay')),
      amount INTEGER NOT NULL CHECK (amount > 0),
      state TEXT NOT NULL CHECK (state IN ('pending', 'paid')),
      prepayId TEXT UNIQUE,
      appId TEXT NOT NULL DEFAULT '',
      partnerId TEXT NOT NULL DEFAULT '',
      createdAt TEXT NOT NULL,
      paidAt TEXT
    );
    CREATE INDEX payments_by_order ON payments (orderId);
    CREATE TABLE wechat_auth_codes (
      code TEXT PRIMARY KEY,
      appId TEXT NOT NULL,
      openid TEXT NOT NULL,
      scope TEXT NOT NULL DEFAULT '',
      issuedAt TEXT NOT NULL,
      usedAt TEXT
    );
  )sql");
}

}  // namespace

const std::vector<Migration>& migrations() {
  // Built once, on the first call. migrate takes the last entry as the newest version and skips
  // steps by comparison, so entries must stay in ascending version order.
  static const std::vector<Migration> steps = {
      {1, "members, address book, orders and their tracking steps", createShippingTables},
      {2, "the sample world: a member, an address book, orders in every finished state", sample::seed},
      {3, "wallets, check codes, payments and WeChat authorisation codes", createPaymentTables},
      {4, "the sample member's wallet balance and an order awaiting pick-up, ready to be paid", sample::seedPayments},
      {5, "the sample member's shipments in all four states, several pages of each", sample::seedShipments},
      {6, "waybills of other companies with their steps, and each device's lookups", Waybills::createTables},
      {7, "partners, who invited them, their invitation codes, and share rewards", Referrals::createTables},
      {8, "the sample member's partners down to the fourth level, and their share reward", Referrals::seedSample},
      {9, "messages of three kinds with the sample member's pages of each, and members' push devices",
       Messages::createTables},
      {10, "memberships and their orders, bank cards, withdrawal accounts and payment codes, with the sample member's",
       MemberMoney::createTables},
      {11, "WeChat and QQ accounts bound to members, feedback, the operator's details", Accounts::createTables},
      {12, "the operator's description, public account and service telephone", Accounts::seedServiceInfo},
      {13, "bills of every kind and referral chains", Bills::createTables},
      {14, "orders of the sample companies under the company list's ids", sample::moveCompaniesToTheListsIds},
      {15, "bill messages about the members' own reward bills", Messages::pointBillMessagesAtBills},
  };
  return steps;
}

int migrate(sql::Database& db) {
  // The first write creates schema_version on a fresh file, and coalesce turns an empty table's
  // NULL maximum into 0, so a new file runs every step.
  int version = db.write([](sql::Connection& c) {
    c.script(
        "CREATE TABLE IF NOT EXISTS schema_version ("
        " version INTEGER PRIMARY KEY, what TEXT NOT NULL, appliedAt TEXT NOT NULL)");
    return static_cast<int>(c.integer("SELECT coalesce(max(version), 0) FROM schema_version"));
  });
  // An empty list counts as version 0.
  const int latest = migrations().empty() ? 0 : migrations().back().version;
  // A file whose recorded version exceeds the newest known step is refused before any step runs.
  if (version > latest)
    throw sql::Error(db.path() + ": made by a newer velko-devservice (schema version " + std::to_string(version) +
                     ", this one knows " + std::to_string(latest) + ")");
  for (const Migration& m : migrations()) {
    // Steps at or below the file's version have already landed, so a file at 12 runs only 13, 14
    // and 15.
    if (m.version <= version) continue;
    // The step and its schema_version row share one write call, so they land together, and the
    // version PRIMARY KEY refuses a second record of the same step.
    db.write([&](sql::Connection& c) {
      m.apply(c);
      c.run("INSERT INTO schema_version (version, what, appliedAt) VALUES (?, ?, ?)", m.version, m.what, nowText());
    });
    // Advanced only after the write returns, so a step that throws ends the loop before any later
    // step is tried.
    version = m.version;
  }
  // After a full run this is the last step's version, 15.
  return version;
}

}  // namespace devservice
