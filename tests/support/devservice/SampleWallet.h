#pragma once
// The development service's wallet, membership and payment codes over its
// store: the wallet summary (1039), the bound bank cards (1045), whether the
// member may withdraw (1057), the membership state (1050), a membership order
// (1035) paid from the wallet with the check code (1054 naming a membership
// order; every other 1054 goes on to the payment road, which also settles
// membership orders paid through WeChat Pay and Alipay), the payment codes
// page by page (1040) and paying an order with one (1033).
//
//   devservice::SampleWallet wallet(store);
//   service.setHandler(wallet.handlerOver(payments.handlerOver(...)));
//
// Thread-safe: the store is.
#include "support/devservice/DevService.h"
#include "support/devservice/store/MemberMoney.h"

#include <optional>

namespace devservice {

class Store;

class SampleWallet {
 public:
  explicit SampleWallet(Store& store);

  // A reply for the operations above; nullopt for any other.
  std::optional<Reply> answer(const Json& operation);
  Handler handlerOver(Handler previous = {});

  MemberMoney& money() { return money_; }

 private:
  Reply summary(const Json& operation) const;
  Reply bankCards(const Json& operation) const;
  Reply withdrawal(const Json& operation) const;
  Reply membership(const Json& operation) const;
  Reply openMembership(const Json& operation);
  std::optional<Reply> payMembership(const Json& operation);
  Reply payCodes(const Json& operation) const;
  Reply payWithCode(const Json& operation);

  Store& store_;
  MemberMoney money_;
};

}  // namespace devservice
