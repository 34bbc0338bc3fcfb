#pragma once
// The development service's payment road over its store: the wallet balance
// (1034), check codes for a mobile number (1013; no SMS leaves this machine,
// the development check code is the one sent), the amount check before any
// payment against the fares awaiting payment (1060), paying an order from the wallet with the check code (1054)
// and WeChat Pay's prepay fields for an order (1037). The pages that stand
// in for the payment apps are PayPages.
//
//   devservice::SamplePayments payments(store, road, PaySettings::from(config));
//   service.setHandler(payments.handlerOver(road.handlerOver()));
//
// Thread-safe: the service's threads call it.
#include "support/devservice/DevService.h"
#include "support/devservice/PaySettings.h"

#include <optional>

namespace devservice {

class SampleRoad;
class Store;

class SamplePayments {
 public:
  // What an amount that is not a positive decimal of yuan is told.
  static constexpr const char* kWrongAmount = "请输入正确的金额";

  // The road tells which express companies exist.
  SamplePayments(Store& store, const SampleRoad& road, PaySettings settings);

  // A reply for 1034, 1013, 1060, 1054 and 1037; nullopt for any other.
  std::optional<Reply> answer(const Json& operation);
  Handler handlerOver(Handler previous = {});

 private:
  Reply balance(const Json& operation) const;
  Reply sendCode(const Json& operation);
  Reply checkAmount(const Json& operation) const;
  Reply payFromWallet(const Json& operation);
  Reply wechatPrepay(const Json& operation);

  Store& store_;
  const SampleRoad& road_;
  const PaySettings settings_;
};

}  // namespace devservice
