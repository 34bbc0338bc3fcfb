#pragma once
// What members change about themselves: registering (also binding a WeChat
// or QQ account to the new member), a new password after a check code, the
// nickname, the sex, the avatar, the password; WeChat and QQ accounts bound
// to members; feedback; and the operator's own details shown by the about
// screen.
//
//   devservice::Accounts accounts(store.database());
//   accounts.registerMember(Accounts::Registration{...});
//
// Thread-safe as the database is.
#include "support/devservice/store/Database.h"

#include <optional>
#include <string>
#include <string_view>

namespace devservice {

class Accounts {
 public:
  // The platforms of bound accounts, as sign-in's `landType` names them.
  static constexpr const char* kWeChat = "1";
  static constexpr const char* kQQ = "2";
  // The purposes of 1013's check codes that this area uses.
  static constexpr const char* kRegistrationCode = "1";
  static constexpr const char* kRecoveryCode = "2";

  enum class Refusal { None, WrongCode, AlreadyRegistered, NotRegistered, AlreadyBound, WrongPassword, NoMember };

  struct Registration {
    std::string mobileNo;
    std::string password;
    std::string checkCode;
    std::string platform;  // kWeChat or kQQ to bind openId, else empty
    std::string openId;
  };
  struct Registered {
    Refusal refusal = Refusal::None;
    std::string memberId;
  };

  explicit Accounts(sql::Database& db) : db_(db) {}

  // A new member with the registration code of mobileNo, using it up; the
  // account of platform is bound to it when one is named.
  Registered registerMember(const Registration& registration);
  // A new password for the member of mobileNo with the recovery code.
  Refusal recoverPassword(const std::string& mobileNo, const std::string& password, const std::string& checkCode);
  // A new password when oldPassword is the member's.
  Refusal changePassword(const std::string& memberId, std::string_view oldPassword, std::string_view newPassword);
  // memberName, sex or imgUrl of a member.
  Refusal setField(const std::string& memberId, const std::string& column, const std::string& value);
  // The member bound to the account openId of platform, "" when none.
  std::string boundMember(const std::string& platform, const std::string& openId) const;
  void keepFeedback(const std::string& memberId, const std::string& opinion);
  // The feedback kept, oldest first (for tests and a look by hand).
  std::vector<Json> feedback() const;
  // appDescribe, wxCount and serviceTel.
  Json serviceInfo() const;

  // Tables of this area, and the operator's details.
  static void createTables(sql::Connection& c);
  static void seedServiceInfo(sql::Connection& c);

 private:
  sql::Database& db_;
};

// What a refusal is told.
const char* describe(Accounts::Refusal refusal);

}  // namespace devservice
