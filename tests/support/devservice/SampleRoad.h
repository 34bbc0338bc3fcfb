#pragma once
// The development service's shipment road: a member who signs in (1002), the
// member's default sender (1056), the goods categories and weights of a
// company (1023), placing a shipment (1028), which becomes an order awaiting
// pick-up with a fresh orderId, and the order's detail (1030). A few finished
// orders (in transit, signed for, expired) are there from the start, so every
// state of the detail can be seen.
//
//   devservice::SampleShipping book;
//   devservice::SampleRoad road(&book);
//   service.setHandler(road.handlerOver(book.handler()));
//
// Thread-safe: the service's threads call it.
#include "support/devservice/DevService.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devservice {

class SampleShipping;

class SampleRoad {
 public:
  // The member every sign-in answers with.
  static constexpr const char* kMemberId = "10086";

  // With an address book, the default sender is its default own address.
  explicit SampleRoad(const SampleShipping* book = nullptr);

  // A reply for the road's operations; nullopt for any other.
  std::optional<Reply> answer(const Json& operation);
  // answer() as a DevService handler that hands every other operation to
  // `previous` (the road must outlive the service).
  Handler handlerOver(Handler previous = {});

  // Learns the companies' names and phones from a fixture's 1016 and 1022
  // replies, so an order shows the company it was placed with.
  void learnProviders(const Json& fixture);

  // An order as stored (null when there is none with that id).
  Json order(const std::string& orderId) const;

 private:
  Reply signIn(const Json& operation) const;
  Reply defaultSender() const;
  Reply goodsList(const Json& operation) const;
  Reply place(const Json& operation);
  Reply detail(const Json& operation) const;
  void seedOrders();

  const SampleShipping* book_;
  mutable std::mutex mutex_;
  std::map<std::string, std::pair<std::string, std::string>> providers_;  // id -> name, tel
  std::map<std::string, Json> orders_;
  int nextOrder_ = 1;
};

}  // namespace devservice
