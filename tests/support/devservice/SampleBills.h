#pragma once
// The development service's bills and withdrawal road over its store: the
// bill list by kind and page (1041), a bill's detail (1042), a partner's
// referral chain (1043), binding the member's WeChat open id with a check
// code (1062) into the wallet's withdrawal account, the withdrawal's pre-check
// (1059) and the withdrawal itself with its check code (1058), which moves
// the wallet's balance and writes a bill; and binding a bank card (1044).
// Check codes are asked for with 1013 `type` "4" (SamplePayments).
//
// Thread-safe: the service's threads call it.
#include <optional>

#include "support/devservice/DevService.h"
#include "support/devservice/store/Bills.h"

namespace devservice {

class Store;

class SampleBills {
 public:
  // The nickname the development WeChat account is bound under.
  static constexpr const char* kNickName = "Velko测试";

  explicit SampleBills(Store& store);

  std::optional<Reply> answer(const Json& operation);
  Handler handlerOver(Handler previous = {});

  Bills& bills() { return bills_; }

 private:
  Reply page(const Json& operation) const;
  Reply detail(const Json& operation) const;
  std::optional<Reply> chain(const Json& operation) const;
  Reply bindWeChat(const Json& operation);
  Reply precheck(const Json& operation) const;
  Reply withdraw(const Json& operation);
  Reply bindCard(const Json& operation);
  std::string mobileOf(const std::string& memberId) const;

  Store& store_;
  Bills bills_;
};

}  // namespace devservice
