/*
 * Creates and seeds the partner and share-reward tables and answers the read and write queries on
 * them, each in its own transaction. Partners form a tree through inviterId, whose roots are
 * members. The partners query counts one level, and chain walks upward from a partner until it
 * reaches the asking member.
 */
#include "support/devservice/store/Referrals.h"

#include "support/devservice/store/SampleWorld.h"

#include <QDate>

#include <array>

namespace devservice {

namespace {

constexpr const char* kSamplePicture = "{baseUrl}/static/avatar-small.jpeg";

struct SamplePartner {
  std::int64_t partnerId;
  std::int64_t inviterId;
  const char* name;
  bool member;
  bool picture;
};

// The sample member's partners: enough for three pages, the first of them
// with partners of their own down to the fourth level.
std::vector<SamplePartner> samplePartners() {
  // Twenty-three direct partners of the sample member: every name whose index leaves remainder 1
  // when divided by three is not a member, and every one leaving remainder 3 when divided by four
  // has no picture.
  static const std::array<const char*, 23> names = {
      "周杰", "李娜", "王磊", "陈静", "刘洋", "赵敏", "孙浩", "吴婷", "郑凯", "冯雪", "何军", "马丽",
      "朱峰", "胡晓", "林涛", "高远", "罗琳", "梁宇", "宋佳", "唐诗", "许晨", "韩冰", "曹阳"};
  // The rows below build three more levels under 20001: 20101, then 20201, then 20301, which is
  // the deepest chain kLevels allows.
  const std::int64_t member = std::stoll(sample::kMemberId);
  std::vector<SamplePartner> partners;
  for (std::size_t i = 0; i < names.size(); ++i)
    partners.push_back({20001 + static_cast<std::int64_t>(i), member, names[i], i % 3 != 1, i % 4 != 3});
  // Below 周杰: three partners, one of whom brought in two, one of whom brought in one.
  partners.push_back({20101, 20001, "钱程", true, true});
  partners.push_back({20102, 20001, "蒋欣", false, true});
  partners.push_back({20103, 20001, "沈括", false, false});
  partners.push_back({20201, 20101, "韦明", true, true});
  partners.push_back({20202, 20101, "秦岚", false, true});
  partners.push_back({20301, 20201, "尤达", false, true});
  return partners;
}

// Indexed by a chain's position, which never reaches kLevels because chain collects at most that
// many people.
const char* kLetters[Referrals::kLevels] = {"A", "B", "C", "D"};

}  // namespace

void Referrals::createTables(sql::Connection& c) {
  // partnerId is the person's id at the service; inviterId a member's id or
  // another partner's. Reward amounts are whole fen (Amount.h).
  c.script(R"sql(
    CREATE TABLE partners (
      partnerId INTEGER PRIMARY KEY,
      inviterId INTEGER NOT NULL,
      MemberName TEXT NOT NULL DEFAULT '',
      ImgUrl TEXT NOT NULL DEFAULT '',
      IsVL TEXT NOT NULL DEFAULT '1',
      shareNo TEXT NOT NULL UNIQUE,
      RegeditDate TEXT NOT NULL
    );
    CREATE INDEX partners_by_inviter ON partners (inviterId, partnerId);
    CREATE TABLE share_rewards (
      memberId INTEGER PRIMARY KEY REFERENCES members(memberId) ON DELETE CASCADE,
      amount INTEGER NOT NULL DEFAULT 0 CHECK (amount >= 0)
    );
  )sql");
}

void Referrals::seedSample(sql::Connection& c) {
  int n = 0;
  for (const SamplePartner& p : samplePartners()) {
    // Drops the id's first digit: 20001 gives "VP0001" and 20101 gives "VP0101", which are
    // distinct because the ids are.
    const std::string code = "VP" + std::to_string(p.partnerId).substr(1);
    // Two days apart in the order written, so nobody joined before their inviter.
    const std::string date =
        QDate(2024, 10, 1).addDays(2 * n).toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " 10:" +
        std::to_string(10 + (7 * n) % 50) + ":00";
    ++n;
    c.run("INSERT INTO partners (partnerId, inviterId, MemberName, ImgUrl, IsVL, shareNo, RegeditDate) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)",
          p.partnerId, p.inviterId, std::string(p.name), std::string(p.picture ? kSamplePicture : ""),
          std::string(p.member ? "2" : "1"), code, date);
  }
  // 5 yuan for each of the 23 partners and 20 yuan of cash-back from lower levels.
  c.run("INSERT INTO share_rewards (memberId, amount) VALUES (?, ?)", std::string(sample::kMemberId),
        static_cast<std::int64_t>(13500));
}

std::int64_t Referrals::partnerCount(const std::string& memberId) const {
  // Counts only direct partners, not those further down the tree.
  return db_.read([&](sql::Connection& c) { return c.integer("SELECT count(*) FROM partners WHERE inviterId = ?", memberId); });
}

std::int64_t Referrals::reward(const std::string& memberId) const {
  return db_.read([&](sql::Connection& c) { return c.integer("SELECT amount FROM share_rewards WHERE memberId = ?", memberId); });
}

Referrals::Page Referrals::partners(const std::string& memberId, std::int64_t offset, std::int64_t limit) const {
  return db_.read([&](sql::Connection& c) {
    Page page;
    // The total counts every direct partner of the member, not just this page.
    page.total = c.integer("SELECT count(*) FROM partners WHERE inviterId = ?", memberId);
    // RuddyTotal is each partner's own number of direct partners, worked out per row by a nested
    // count; rows come in partnerId order.
    page.rows = c.rows(
        "SELECT p.partnerId, p.ImgUrl, p.MemberName, "
        " (SELECT count(*) FROM partners q WHERE q.inviterId = p.partnerId) AS RuddyTotal, p.IsVL "
        "FROM partners p WHERE p.inviterId = ? ORDER BY p.partnerId LIMIT ? OFFSET ?",
        memberId, limit, offset);
    return page;
  });
}

std::optional<std::vector<Json>> Referrals::chain(const std::string& memberId, const std::string& partnerId) const {
  return db_.read([&](sql::Connection& c) -> std::optional<std::vector<Json>> {
    // Up from the partner to the member's own partner, at most kLevels people.
    std::vector<Json> upward;
    std::string current = partnerId;
    // Stops after kLevels people, so a partner deeper than level D, or in no member's tree, gives
    // nullopt.
    while (static_cast<int>(upward.size()) < kLevels) {
      std::optional<Json> person = c.row(
          "SELECT partnerId, inviterId, RegeditDate, ImgUrl, MemberName, IsVL FROM partners WHERE partnerId = ?",
          current);
      // An unknown id at any step, whether the start or an inviter on the way up, ends the walk
      // with nullopt.
      if (!person) return std::nullopt;
      const std::string inviter = json::stringValue(*person, "inviterId");
      upward.push_back(*person);
      // Reaching the member means the last person pushed is the member's direct partner. The list
      // is reversed so that person becomes level A: from 20301 the walk visits 20301, 20201, 20101
      // and 20001, which become D, C, B and A.
      if (inviter == memberId) {
        std::vector<Json> levels;
        for (auto it = upward.rbegin(); it != upward.rend(); ++it)
          levels.push_back(Json{{"RelationType", kLetters[levels.size()]},
                                {"RegeditDate", (*it)["RegeditDate"]},
                                {"ImgUrl", (*it)["ImgUrl"]},
                                {"MemberName", (*it)["MemberName"]},
                                {"IsVL", (*it)["IsVL"]}});
        return levels;
      }
      current = inviter;
    }
    return std::nullopt;
  });
}

bool Referrals::setShareNo(const std::string& memberId, const std::string& shareNo) {
  return db_.write([&](sql::Connection& c) {
    c.run("UPDATE members SET shareNo = ? WHERE memberId = ?", shareNo, memberId);
    // Any update that matched the member row counts as success, so the caller learns whether the
    // member exists.
    return c.changes() > 0;
  });
}

bool Referrals::codeTaken(const std::string& memberId, const std::string& shareNo) const {
  return db_.read([&](sql::Connection& c) {
    // The member's own code is left out, so giving them the code they already hold is allowed; any
    // partner holding it counts as taken.
    return c.integer("SELECT count(*) FROM members WHERE shareNo = ? AND memberId <> ?", shareNo, memberId) +
               c.integer("SELECT count(*) FROM partners WHERE shareNo = ?", shareNo) >
           0;
  });
}

}  // namespace devservice
