/*
 * Issues one-time WeChat authorisation codes into wechat_auth_codes and redeems them. issue()
 * stores a random 32-character code with its app id, open id and scope, and exchange() looks the
 * code up by code and app id and stamps usedAt on its first use.
 */
#include "support/devservice/store/AuthCodes.h"

#include "support/devservice/store/RandomText.h"
#include "support/devservice/store/Store.h"


namespace devservice {

std::string AuthCodes::issue(const std::string& appId, const std::string& openid, const std::string& scope) {
  const std::string code = randomText(32, kLettersAndDigits);
  db_.write([&](sql::Connection& c) {
    c.run("INSERT INTO wechat_auth_codes (code, appId, openid, scope, issuedAt) VALUES (?, ?, ?, ?, ?)", code, appId,
          openid, scope, nowText());
  });
  return code;
}

AuthCodes::Exchanged AuthCodes::exchange(const std::string& appId, const std::string& code) {
  // Lookup and the usedAt stamp run in one write call. A code asked for under another appId reads
  // as Unknown, and any non-empty usedAt makes later exchanges Used.
  return db_.write([&](sql::Connection& c) -> Exchanged {
    const std::optional<Json> row =
        c.row("SELECT openid, scope, usedAt FROM wechat_auth_codes WHERE code = ? AND appId = ?", code, appId);
    if (!row) return {Exchange::Unknown, "", ""};
    if (!json::stringValue(*row, "usedAt").empty()) return {Exchange::Used, "", ""};
    c.run("UPDATE wechat_auth_codes SET usedAt = ? WHERE code = ?", nowText(), code);
    return {Exchange::Done, json::stringValue(*row, "openid"), json::stringValue(*row, "scope")};
  });
}

}  // namespace devservice
