#pragma once
// WeChat authorisation codes: the one-time code the authorisation page hands
// the application, which the token exchange turns into the WeChat user's
// open id once, and only for the application it was issued to.
#include "support/devservice/store/Database.h"

#include <string>

namespace devservice {

class AuthCodes {
 public:
  enum class Exchange { Done, Unknown, Used };

  explicit AuthCodes(sql::Database& db) : db_(db) {}

  // A new code for appId, standing for openid, with the scope granted.
  std::string issue(const std::string& appId, const std::string& openid, const std::string& scope);

  struct Exchanged {
    Exchange outcome = Exchange::Unknown;
    std::string openid;
    std::string scope;
  };
  // Uses the code of appId up: Done with its open id the first time, Used after.
  Exchanged exchange(const std::string& appId, const std::string& code);

 private:
  sql::Database& db_;
};

}  // namespace devservice
