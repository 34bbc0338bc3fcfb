#pragma once
// The development service's member account road over its store: registering
// (1001, also binding a WeChat or QQ account), a new password after a check
// code (1003), the avatar (1004), the nickname (1005), the sex (1006), the
// password (1007), signing out (1009), feedback (1051) and the operator's
// details (1011); and signing in through WeChat or QQ (1002 with `landType`
// "1" or "2"), which finds the member the account is bound to or answers
// `IsBinding` 0 for an account bound to none. The check codes come from 1013
// (SamplePayments): type "1" registers, "2" recovers.
//
//   devservice::SampleAccounts accounts(store);
//   service.setHandler(accounts.handlerOver(road.handlerOver()));
//
// Thread-safe: the service's threads call it.
#include "support/devservice/DevService.h"
#include "support/devservice/store/Accounts.h"

#include <optional>

namespace devservice {

class Store;

class SampleAccounts {
 public:
  // An account of this id signs in as the sample member, bound already.
  static constexpr const char* kBoundOpenId = "dev-bound-account";

  explicit SampleAccounts(Store& store);

  // A reply for the operations above; nullopt for any other (and for a
  // password sign-in, which the shipment road answers).
  std::optional<Reply> answer(const Json& operation);
  Handler handlerOver(Handler previous = {});

  Accounts& accounts() { return accounts_; }

 private:
  Reply registerMember(const Json& operation);
  Reply recoverPassword(const Json& operation);
  Reply setField(const Json& operation, const char* key, const char* column);
  Reply changePassword(const Json& operation);
  Reply signOut(const Json& operation) const;
  Reply feedback(const Json& operation);
  Reply boundSignIn(const Json& operation) const;

  Store& store_;
  Accounts accounts_;
};

}  // namespace devservice
