#pragma once
// The express companies of the sample world's orders, payment codes and
// placed shipments, under the ids the company list gives them
// (tests/support/fixtures/dev-replies-shipping.json, 1016 and 1022), so a
// company is one id wherever the application meets it; and the colour each
// is shown on wherever a row carries `providerColor`.
#include "support/devservice/store/Database.h"

#include <array>
#include <string>

namespace devservice::sample {

struct Company {
  const char* id;
  const char* name;
  const char* tel;
  const char* waybillPrefix;  // how its waybill numbers begin
  const char* colour;         // "#RRGGBB"
};

inline constexpr std::array<Company, 5> kCompanies{{{"24", "顺丰速运", "95338", "SF", "#1A1A1A"},
                                                    {"38", "中通快递", "95311", "ZT", "#2D5DA8"},
                                                    {"33", "圆通速递", "95554", "YT", "#6B2C91"},
                                                    {"2", "百世快递", "95320", "BS", "#D6262E"},
                                                    {"5", "德邦快递", "95353", "DB", "#0A5CA8"}}};

// The company of that id; nullptr for an id not among them.
const Company* findCompany(const std::string& id);
// The colour a company is shown on; one of its own for a company not among them.
std::string providerColor(const std::string& providerId);

// The migration step for a store written before the companies took the
// list's ids: its orders of 顺丰速运, 中通快递 and 圆通速递 move to them.
void moveCompaniesToTheListsIds(sql::Connection& c);

}  // namespace devservice::sample
