// The service's store on its own: the sample world written once, passwords
// kept only as salted digests, order numbers never given twice, files it
// cannot use refused with a reason.
#include "support/devservice/TemporaryStore.h"
#include "support/devservice/store/Accounts.h"
#include "support/devservice/store/Bills.h"
#include "support/devservice/store/Messages.h"
#include "support/devservice/store/Migrations.h"
#include "support/devservice/store/Referrals.h"
#include "support/devservice/store/SampleWorld.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using devservice::Addresses;
namespace sample = devservice::sample;
namespace sql = devservice::sql;

// Counts rows in a table. The table name is joined into the SQL text and is only ever a fixed name
// here.
std::int64_t count(devservice::Store& store, const std::string& table) {
  return store.database().read([&](sql::Connection& c) { return c.integer("SELECT count(*) FROM " + table); });
}

TEST(Store, SampleWorldIsWrittenOnceAndChangesOutliveReopening) {
  devservice::TemporaryStore world;
  devservice::Store& fresh = world.store();
  // The latest schema version is the version of the last entry in migrations().
  const int latest = devservice::migrations().back().version;
  EXPECT_EQ(fresh.schemaVersion(), latest);
  // schema_version holds one row per migration, so each migration ran exactly once.
  EXPECT_EQ(count(fresh, "schema_version"), static_cast<std::int64_t>(devservice::migrations().size()));
  const std::vector<Json> own = fresh.addresses().list(sample::kMemberId, Addresses::Own);
  ASSERT_EQ(own.size(), 3u);
  EXPECT_EQ(own[0]["IsDefault"], "1");

  // Deleting the third own address lets the reopening below show whether the change persists.
  ASSERT_TRUE(fresh.addresses().remove(sample::kMemberId, Addresses::Own, own[2]["id"]));
  const std::int64_t members = count(fresh, "members"), orders = count(fresh, "orders");
  const std::int64_t recipients = fresh.addresses().list(sample::kMemberId, Addresses::Recipient).size();

  // On each of two reopenings the sample world is not written again: counts stay the same and the
  // deleted address stays gone.
  for (int restart = 0; restart < 2; ++restart) {
    devservice::Store& again = world.reopen();
    EXPECT_EQ(again.schemaVersion(), latest);
    EXPECT_EQ(count(again, "schema_version"), static_cast<std::int64_t>(devservice::migrations().size()));
    EXPECT_EQ(count(again, "members"), members);
    EXPECT_EQ(count(again, "orders"), orders);
    EXPECT_EQ(again.addresses().list(sample::kMemberId, Addresses::Own).size(), 2u);  // the deleted one stays gone
    EXPECT_EQ(static_cast<std::int64_t>(again.addresses().list(sample::kMemberId, Addresses::Recipient).size()), recipients);
  }
}

TEST(Store, KeepsPasswordsOnlyAsSaltedDigests) {
  devservice::TemporaryStore world;
  devservice::Store& store = world.store();
  // Adds a second member with the sample member's own password.
  store.database().write([](sql::Connection& c) {
    devservice::Members::insert(c, Json{{"mobileNo", "13700001111"}}, sample::kPassword);  // the same password
  });
  const auto stored = store.database().read([](sql::Connection& c) {
    std::vector<std::pair<sql::Blob, sql::Blob>> out;
    // Reads the stored salt and digest of both members. The test only compares the two rows with
    // each other, so their order does not matter.
    sql::Statement s = c.prepare("SELECT passwordSalt, passwordDigest FROM members WHERE mobileNo IN (?, ?)",
                                 sample::kMobileNo, "13700001111");
    while (s.step()) out.emplace_back(s.blob(0), s.blob(1));
    return out;
  });
  ASSERT_EQ(stored.size(), 2u);
  // Each salt is at least 16 bytes.
  EXPECT_GE(stored[0].first.size(), 16u);
  EXPECT_NE(stored[0].first, stored[1].first);    // a salt of each password's own
  EXPECT_NE(stored[0].second, stored[1].second);  // so equal passwords do not show as equal

  // Sign-in checks the password against the stored salt and digest; a password one character off
  // is refused.
  EXPECT_TRUE(store.members().signIn("13700001111", sample::kPassword));
  EXPECT_FALSE(store.members().signIn("13700001111", "velko124"));
  QFile file(QString::fromStdString(world.path()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The password text appears nowhere in the raw database file.
  EXPECT_FALSE(file.readAll().contains(sample::kPassword));
}

TEST(Store, OrderNumbersAreNeverGivenTwiceAlsoAfterDeletionAndReopening) {
  devservice::TemporaryStore world;
  const std::string first = world.store().orders().place(sample::kMemberId, Json{{"goodType", "文件"}});
  ASSERT_TRUE(world.store().orders().find(sample::kMemberId, first));
  ASSERT_TRUE(world.store().orders().remove(first));
  EXPECT_FALSE(world.store().orders().find(sample::kMemberId, first));

  // After the order is deleted and the store reopened, the next number differs from it and has a
  // larger sequence part, so sequences are neither reused nor reset.
  const std::string second = world.reopen().orders().place(sample::kMemberId, Json{{"goodType", "文件"}});
  EXPECT_NE(second, first);
  // The first ten characters are "VL" and the day, and the rest is the sequence compared here.
  EXPECT_GT(std::stoll(second.substr(10)), std::stoll(first.substr(10)));  // "VL" and the day, then the sequence
}

TEST(Store, AFileOfAnEarlierBuildGainsWalletsAndPaymentsAndKeepsItsOrders) {
  devservice::TemporaryStore world;
  const std::string placed = world.store().orders().place(sample::kMemberId, Json{{"goodType", "文件"}});
  // What a file of the build before payments holds: the first two steps only.
  world.store().database().write([](sql::Connection& c) {
    // Drops the tables of later migrations and deletes the rows they seed, then cuts
    // schema_version back to versions 1 and 2. Reopening must then rerun every later migration
    // over the existing data.
    c.script("DROP TABLE payments; DROP TABLE wallets; DROP TABLE check_codes; DROP TABLE wechat_auth_codes;");
    c.run("DELETE FROM orders WHERE orderId = ?", sample::kPayableOrderId);
    // Nor what later steps write: pages of shipments, other companies' waybills.
    c.script("DROP TABLE lookups; DROP TABLE waybill_steps; DROP TABLE waybills;");
    c.script("DROP TABLE messages; DROP TABLE push_devices;");
    c.script("DROP TABLE bound_accounts; DROP TABLE feedback; DROP TABLE service_info;");
    c.script("DROP TABLE bills; DROP TABLE referral_levels;");
    c.script("DELETE FROM order_steps WHERE orderId LIKE 'VL20240000%'; DELETE FROM orders WHERE orderId LIKE 'VL20240000%';");
    // Nor the partners and share rewards.
    c.script("DROP TABLE partners; DROP TABLE share_rewards;");
    // Nor memberships, bank cards, withdrawal accounts and payment codes, with their orders and the inviter.
    c.script("DROP TABLE pay_codes; DROP TABLE memberships; DROP TABLE membership_orders; DROP TABLE bank_cards;"
             "DROP TABLE withdrawal_accounts; DELETE FROM members WHERE mobileNo = '13900139000';"
             "DELETE FROM order_steps WHERE orderId LIKE 'VL2024120188%'; DELETE FROM orders WHERE orderId LIKE 'VL2024120188%';");
    c.run("DELETE FROM schema_version WHERE version > 2");
  });

  // Reopening applies the missing migrations. Each check below shows one of them restored its
  // tables and seed rows, while the order placed before the cut is kept.
  devservice::Store& upgraded = world.reopen();
  EXPECT_EQ(upgraded.schemaVersion(), devservice::migrations().back().version);
  EXPECT_EQ(upgraded.wallets().balance(sample::kMemberId), sample::kBalance);
  EXPECT_TRUE(upgraded.orders().find(sample::kMemberId, placed));
  EXPECT_EQ(upgraded.payments().payable(sample::kPayableOrderId), devservice::Payments::Refusal::None);
  EXPECT_EQ(devservice::Messages(upgraded.database()).unreadCounts(sample::kMemberId)["orderMsgtotal"], "3");
  EXPECT_FALSE(json::stringValue(devservice::Accounts(upgraded.database()).serviceInfo(), "serviceTel").empty());
  EXPECT_EQ(devservice::Bills(upgraded.database()).page(sample::kMemberId, 1, "").list.size(),
            std::size_t{devservice::Bills::kPageSize});
  const std::string next = upgraded.orders().place(sample::kMemberId, Json{{"goodType", "文件"}});
  // The order sequence continues past the order placed before the cut.
  EXPECT_GT(std::stoll(next.substr(10)), std::stoll(placed.substr(10)));
  devservice::Referrals referrals(upgraded.database());
  EXPECT_EQ(referrals.partnerCount(sample::kMemberId), 23);
}

TEST(Store, AFileOfAnEarlierBuildGetsTheListsCompanyIdsAndBillMessagesAboutItsBills) {
  devservice::TemporaryStore world;
  // What that build wrote: 顺丰速运 as 9, bill messages about bills that were never written.
  world.store().database().write([](sql::Connection& c) {
    // Rewrites company ids and bill messages to how that build stored them and cuts the schema
    // back to version 13, so every migration after 13 runs again.
    c.run("UPDATE orders SET providerId = '9' WHERE providerName = '顺丰速运'");
    c.run("UPDATE orders SET providerId = '14' WHERE providerName = '中通快递'");
    c.run("UPDATE messages SET orderId = 'B' || (202411000 + id), orderType = '1' WHERE kind = 'bill'");
    c.run("DELETE FROM schema_version WHERE version > 13");
  });

  devservice::Store& upgraded = world.reopen();
  upgraded.database().read([](sql::Connection& c) {
    // No order keeps the old ids: the first company now has 24 and the second 38.
    EXPECT_EQ(c.integer("SELECT count(*) FROM orders WHERE providerId IN ('9', '14')"), 0);
    EXPECT_GT(c.integer("SELECT count(*) FROM orders WHERE providerId = '24' AND providerName = '顺丰速运'"), 0);
    EXPECT_GT(c.integer("SELECT count(*) FROM orders WHERE providerId = '38' AND providerName = '中通快递'"), 0);
    return 0;
  });
  const devservice::Bills bills(upgraded.database());
  const devservice::Messages messages(upgraded.database());
  const devservice::Messages::Page page = messages.page(sample::kMemberId, devservice::Messages::Kind::Bill, 0, 100);
  ASSERT_FALSE(page.rows.empty());
  // Every bill message's orderId must now lead to a bill of this member, and the bill's tradeType
  // must match the message's orderType.
  for (const Json& message : page.rows) {
    const std::optional<Json> bill = bills.detail(sample::kMemberId, json::stringValue(message, "orderId"));
    ASSERT_TRUE(bill) << message.dump();
    EXPECT_EQ((*bill)["tradeType"], message["orderType"]);
  }
}

TEST(Store, RefusesAFileItCannotUseWithAReason) {
  QTemporaryDir dir;
  const QString notADatabase = dir.filePath("notes.sqlite3");
  {
    QFile f(notADatabase);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x': the file exists but is not a SQLite database.
    f.write(QByteArray(4096, 'x'));
  }
  const QString newer = dir.filePath("newer.sqlite3");
  {
    devservice::Store made(newer.toStdString());
    made.database().write([](sql::Connection& c) {
      // Records a version one past the last migration, so this build finds a schema newer than any
      // it knows.
      c.run("INSERT INTO schema_version (version, what, appliedAt) VALUES (?, 'later', '')",
            devservice::migrations().back().version + 1);
    });
  }
  const std::vector<std::pair<QString, std::string>> cases = {
      {notADatabase, "not a database"},
      {newer, "newer"},
      {dir.filePath("missing-folder/world.sqlite3"), "unable to open"},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path.toStdString());
    // Opening must throw sql::Error, and its text must name both the path and the reason; a
    // constructor that returns records a failure.
    try {
      devservice::Store store(path.toStdString());
      ADD_FAILURE() << "opened";
    } catch (const sql::Error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(path.toStdString()), std::string::npos) << what;
      EXPECT_NE(what.find(reason), std::string::npos) << what;
    }
  }
}

}  // namespace
