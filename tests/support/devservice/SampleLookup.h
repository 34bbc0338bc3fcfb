#pragma once
// The development service's waybill lookup over its store, open to everybody
// without sign-in: the company of a waybill number (1055), the waybill's
// trace (1017, remembered in the history of the device that sent a token)
// and a device's lookup history (1015).
//
//   devservice::SampleLookup lookup(store);
//   service.setHandler(lookup.handlerOver(road.handlerOver(book.handler())));
//
// Thread-safe: the store is.
#include "support/devservice/DevService.h"
#include "support/devservice/store/Waybills.h"

#include <optional>

namespace devservice {

class Store;

class SampleLookup {
 public:
  static constexpr const char* kUnknownCompany = "未能识别该运单号的快递公司，请选择快递公司";
  static constexpr const char* kUnknownWaybill = "暂无该运单的物流信息";

  explicit SampleLookup(Store& store);

  // A reply for the lookup's operations; nullopt for any other.
  std::optional<Reply> answer(const Json& operation);
  // answer() as a handler that hands every other operation to `previous`.
  Handler handlerOver(Handler previous = {});

 private:
  Reply detect(const Json& operation) const;
  Reply trace(const Json& operation);
  Reply history(const Json& operation) const;

  Waybills waybills_;
};

}  // namespace devservice
