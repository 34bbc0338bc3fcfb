/*
 * Keeps members' accounts in the store's SQLite tables: registration, password recovery and
 * change, profile fields, third-party bindings, feedback and the service's info. Writes go through
 * db_.write with a connection callback and reads through db_.read. Registration and recovery both
 * check a check code and spend it inside the same write callback that changes the member.
 * createTables and seedServiceInfo take the caller's connection, so the caller decides when the
 * schema is built and seeded. describe turns each Refusal into the text sent back, and gives empty
 * text for None.
 */
#include "support/devservice/store/Accounts.h"

#include "support/devservice/store/CheckCodes.h"
#include "support/devservice/store/Members.h"
#include "support/devservice/store/PasswordHash.h"
#include "support/devservice/store/RandomText.h"
#include "support/devservice/store/Store.h"

namespace devservice {

namespace {

// A number counts as registered when any member row carries it.
bool registered(sql::Connection& c, const std::string& mobileNo) {
  return c.integer("SELECT count(*) FROM members WHERE mobileNo = ?", mobileNo) > 0;
}

// where is pasted into the statement as SQL, so callers pass only fixed conditions; key binds to
// its single placeholder.
void storePassword(sql::Connection& c, const char* where, const std::string& key, std::string_view password) {
  const PasswordHash hash = hashPassword(password);
  c.run(std::string("UPDATE members SET passwordSalt = ?, passwordDigest = ?, passwordIterations = ? WHERE ") + where,
        hash.salt, hash.digest, hash.iterations, key);
}

}  // namespace

Accounts::Registered Accounts::registerMember(const Registration& r) {
  return db_.write([&](sql::Connection& c) -> Registered {
    // The order of checks decides which refusal wins: an already registered number is reported
    // before a bad code, and the code is spent only after every check has passed. A refusal comes
    // with an empty memberId.
    if (registered(c, r.mobileNo)) return {Refusal::AlreadyRegistered, {}};
    if (!r.platform.empty() &&
        c.integer("SELECT count(*) FROM bound_accounts WHERE platform = ? AND openId = ?", r.platform, r.openId) > 0)
      return {Refusal::AlreadyBound, {}};
    if (!CheckCodes::matches(c, r.mobileNo, kRegistrationCode, r.checkCode)) return {Refusal::WrongCode, {}};
    CheckCodes::use(c, r.mobileNo, kRegistrationCode);
    // The number needs at least four characters; for example, "13800138000" gives the memberName
    // "用户8000".
    const std::string suffix = r.mobileNo.substr(r.mobileNo.size() - 4);
    const std::string memberId = Members::insert(c,
                                                 Json{{"mobileNo", r.mobileNo},
                                                      {"hx_userId", "vlk" + r.mobileNo},
                                                      {"hx_userPwd", randomText(12, kLettersAndDigits)},
                                                      {"isVL", "0"},
                                                      {"memberName", "用户" + suffix},
                                                      {"shareNo", "VK" + randomText(4, kCapitalsAndDigits)}},
                                                 r.password);
    // ON CONFLICT DO NOTHING leaves an existing wallet's balance alone if one is already there for
    // this id.
    c.run("INSERT INTO wallets (memberId, balance) VALUES (?, 0) ON CONFLICT DO NOTHING", memberId);
    // Only a registration that carries a platform binds its openId to the new member, in the same
    // write.
    if (!r.platform.empty())
      c.run("INSERT INTO bound_accounts (platform, openId, memberId) VALUES (?, ?, ?)", r.platform, r.openId, memberId);
    return {Refusal::None, memberId};
  });
}

Accounts::Refusal Accounts::recoverPassword(const std::string& mobileNo, const std::string& password,
                                            const std::string& checkCode) {
  // Not registered is reported before a wrong code, and the code is spent only when it matches.
  return db_.write([&](sql::Connection& c) {
    if (!registered(c, mobileNo)) return Refusal::NotRegistered;
    if (!CheckCodes::matches(c, mobileNo, kRecoveryCode, checkCode)) return Refusal::WrongCode;
    CheckCodes::use(c, mobileNo, kRecoveryCode);
    storePassword(c, "mobileNo = ?", mobileNo, password);
    return Refusal::None;
  });
}

Accounts::Refusal Accounts::changePassword(const std::string& memberId, std::string_view oldPassword,
                                           std::string_view newPassword) {
  // The stored hash is read first and checked in memory, so a wrong old password never opens a
  // write.
  const std::optional<PasswordHash> stored = db_.read([&](sql::Connection& c) -> std::optional<PasswordHash> {
    sql::Statement s =
        c.prepare("SELECT passwordSalt, passwordDigest, passwordIterations FROM members WHERE memberId = ?", memberId);
    if (!s.step()) return std::nullopt;
    return PasswordHash{s.blob(0), s.blob(1), static_cast<int>(s.integer(2))};
  });
  if (!stored) return Refusal::NoMember;
  if (!passwordMatches(oldPassword, *stored)) return Refusal::WrongPassword;
  db_.write([&](sql::Connection& c) { storePassword(c, "memberId = ?", memberId, newPassword); });
  return Refusal::None;
}

Accounts::Refusal Accounts::setField(const std::string& memberId, const std::string& column, const std::string& value) {
  // Only these columns: the name is put into the statement.
  if (column != "memberName" && column != "sex" && column != "imgUrl") return Refusal::NoMember;
  return db_.write([&](sql::Connection& c) {
    // run's result is used as the count of changed rows, so zero means that no member has that id.
    return c.run("UPDATE members SET " + column + " = ? WHERE memberId = ?", value, memberId) > 0 ? Refusal::None
                                                                                                : Refusal::NoMember;
  });
}

// Returns an empty string when the platform and openId pair is not bound.
std::string Accounts::boundMember(const std::string& platform, const std::string& openId) const {
  return db_.read([&](sql::Connection& c) -> std::string {
    const std::optional<Json> row =
        c.row("SELECT memberId FROM bound_accounts WHERE platform = ? AND openId = ?", platform, openId);
    return row ? json::stringValue(*row, "memberId") : std::string();
  });
}

void Accounts::keepFeedback(const std::string& memberId, const std::string& opinion) {
  db_.write([&](sql::Connection& c) {
    c.run("INSERT INTO feedback (memberId, opinionContent, createdAt) VALUES (?, ?, ?)", memberId, opinion, nowText());
  });
}

std::vector<Json> Accounts::feedback() const {
  // Ordered by the autoincrement id, so the oldest feedback comes first.
  return db_.read([&](sql::Connection& c) { return c.rows("SELECT memberId, opinionContent FROM feedback ORDER BY id"); });
}

Json Accounts::serviceInfo() const {
  return db_.read([&](sql::Connection& c) {
    // An empty table gives an empty object rather than no value.
    return c.row("SELECT appDescribe, wxCount, serviceTel FROM service_info LIMIT 1").value_or(Json::object());
  });
}

void Accounts::createTables(sql::Connection& c) {
  // bound_accounts accepts only platform '1' or '2', and its key lets one openId per platform bind
  // to at most one member; where foreign keys are enforced, deleting a member drops its bindings.
  c.script(R"sql(
    CREATE TABLE bound_accounts (
      platform TEXT NOT NULL CHECK (platform IN ('1', '2')),
      openId TEXT NOT NULL,
      memberId INTEGER NOT NULL REFERENCES members(memberId) ON DELETE CASCADE,
      PRIMARY KEY (platform, openId)
    );
    CREATE TABLE feedback (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      memberId TEXT NOT NULL DEFAULT '',
      opinionContent TEXT NOT NULL,
      createdAt TEXT NOT NULL
    );
    CREATE TABLE service_info (
      appDescribe TEXT NOT NULL,
      wxCount TEXT NOT NULL,
      serviceTel TEXT NOT NULL
    );
  )sql");
}

void Accounts::seedServiceInfo(sql::Connection& c) {
  // Seeds the single row that serviceInfo reads with LIMIT 1.
  c.run("INSERT INTO service_info (appDescribe, wxCount, serviceTel) VALUES (?, ?, ?)",
        "Velko 是一款寄快递、查快递的手机应用：在线下单，快递员上门取件，随时查看物流进度。", "velko_kuaidi",
        "400-820-8820");
}

// None maps to empty text; the return after the switch covers values outside the enum.
const char* describe(Accounts::Refusal refusal) {
  switch (refusal) {
    case Accounts::Refusal::None: return "";
    case Accounts::Refusal::WrongCode: return "验证码错误";
    case Accounts::Refusal::AlreadyRegistered: return "该手机号已注册";
    case Accounts::Refusal::NotRegistered: return "该手机号未注册";
    case Accounts::Refusal::AlreadyBound: return "该账号已绑定手机号";
    case Accounts::Refusal::WrongPassword: return "旧密码错误";
    case Accounts::Refusal::NoMember: return "请先登录";
  }
  return "";
}

}  // namespace devservice
