#pragma once
// Waybills the service can trace without an order of ours (a few sample
// parcels of other companies, with their steps), the waybill numbers of our
// own orders, and each device's lookups. A waybill reads back as the service
// answers a lookup: {"number", "list": [{"status", "time"}...]} newest step
// first; a company as {"providerName", "providerId", "providerLogo",
// "providerTel"}; a lookup as a history row ({"companyName", "expressNum",
// "createDate", "companyType", "providerLogo", "providerTel"}).
#include "support/devservice/store/Database.h"

#include <optional>
#include <string>
#include <vector>

namespace devservice {

class Waybills {
 public:
  // How many lookups a device's history keeps (the newest).
  static constexpr int kHistoryLength = 20;

  explicit Waybills(sql::Database& db) : db_(db) {}

  // The company carrying the waybill: a sample parcel's, else the company of
  // the order with that waybill number; nullopt when no one knows the number.
  std::optional<Json> company(const std::string& expressNum) const;
  // The waybill's steps, found the same way; nullopt for an unknown number.
  std::optional<Json> trace(const std::string& expressNum) const;
  // Remembers a lookup made by a device (row as in a history row, without
  // its createDate, which is now).
  void remember(const std::string& token, const Json& row);
  // The device's lookups, newest first, at most kHistoryLength.
  std::vector<Json> history(const std::string& token) const;

  // The migration step that makes the tables and the sample parcels.
  static void createTables(sql::Connection& c);

 private:
  sql::Database& db_;
};

}  // namespace devservice
