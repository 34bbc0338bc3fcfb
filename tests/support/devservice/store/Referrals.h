#pragma once
// Who joined through whom: the people each member brought in (their
// partners), the partners those partners brought in and so on, each with an
// invitation code of their own, and the share reward each member has earned.
// A partner reads back as a partner row ({"partnerId", "ImgUrl",
// "MemberName", "RuddyTotal", "IsVL"}); a person of a referral chain as a
// level record ({"RelationType", "RegeditDate", "ImgUrl", "MemberName",
// "IsVL"}).
#include "support/devservice/store/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devservice {

class Referrals {
 public:
  // How deep a referral chain reaches: levels A to D.
  static constexpr int kLevels = 4;

  struct Page {
    std::vector<Json> rows;
    std::int64_t total = 0;
  };

  explicit Referrals(sql::Database& db) : db_(db) {}

  // How many people joined through the member, and the reward earned (fen).
  std::int64_t partnerCount(const std::string& memberId) const;
  std::int64_t reward(const std::string& memberId) const;
  // The member's partners, earliest first.
  Page partners(const std::string& memberId, std::int64_t offset, std::int64_t limit) const;
  // The chain from the member's own partner (level A) down to `partnerId`;
  // nullopt when that person did not join through the member, directly or
  // within kLevels levels.
  std::optional<std::vector<Json>> chain(const std::string& memberId, const std::string& partnerId) const;
  // Whether anyone but the member holds the invitation code.
  bool codeTaken(const std::string& memberId, const std::string& shareNo) const;

  // Gives the member the invitation code; false when there is no such member.
  bool setShareNo(const std::string& memberId, const std::string& shareNo);

  // The migration steps: the tables; the sample member's partners and reward.
  static void createTables(sql::Connection& c);
  static void seedSample(sql::Connection& c);

 private:
  sql::Database& db_;
};

}  // namespace devservice
