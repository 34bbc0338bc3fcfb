#pragma once
// The development service's shipment road over its store: signing in (1002)
// with a member's mobile number and password, the member's default sender
// (1056), the goods categories and weights of a company (1023), placing a
// shipment (1028), which becomes an order awaiting pick-up with a fresh
// orderId, and the order's detail (1030); the member's shipments by state,
// page by page (1031), cancelling an order awaiting pick-up (1029), its
// waybill number (1064) and its remark (1032).
//
//   devservice::Store store(path);
//   devservice::SampleShipping book(store);
//   devservice::SampleRoad road(store);
//   service.setHandler(road.handlerOver(book.handler()));
//
// Thread-safe: the service's threads call it.
#include "support/devservice/DevService.h"
#include "support/devservice/store/SampleWorld.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devservice {

class Store;

class SampleRoad {
 public:
  // The sample member (store/SampleWorld.h).
  static constexpr const char* kMemberId = sample::kMemberId;
  // What a wrong password or an unknown mobile number is told.
  static constexpr const char* kWrongPassword = "账号或密码错误";
  // Rows on a page of shipments.
  static constexpr int kShipmentPageSize = 10;

  explicit SampleRoad(Store& store);

  // A reply for the road's operations; nullopt for any other.
  std::optional<Reply> answer(const Json& operation);
  // answer() as a DevService handler that hands every other operation to
  // `previous` (the road must outlive the service).
  Handler handlerOver(Handler previous = {});

  // Learns the companies' names and phones from a fixture's 1016 and 1022
  // replies, so an order shows the company it was placed with.
  void learnProviders(const Json& fixture);
  // Whether a company of that id is known (sample or learnt).
  bool knowsProvider(const std::string& providerId) const;

 private:
  Reply signIn(const Json& operation) const;
  Reply defaultSender(const Json& operation) const;
  Reply goodsList(const Json& operation) const;
  Reply place(const Json& operation);
  Reply detail(const Json& operation) const;
  Reply shipments(const Json& operation) const;
  Reply cancel(const Json& operation);
  Reply waybillNumber(const Json& operation);
  Reply remark(const Json& operation);
  std::pair<std::string, std::string> provider(const std::string& providerId) const;

  Store& store_;
  mutable std::mutex mutex_;
  std::map<std::string, std::pair<std::string, std::string>> providers_;  // id -> name, tel
};

// The refusal for an operation whose memberId names no member of the store
// ("请先登录"), nullopt when it names one.
std::optional<Reply> refuseUnlessMember(const Store& store, const Json& operation);

}  // namespace devservice
