#pragma once
// The development service's address book over its store: a member's own
// (sender) and recipient addresses, paged and searchable (1024), added to
// (1025), edited (1027) and deleted from (1026), so the address book screen can be used end
// to end. The sample member starts with three own addresses, the first the
// default sender, and enough recipients for three pages.
//
//   devservice::SampleShipping book(store);
//   service.setHandler(book.handler());
//
// Thread-safe: the service's threads call it.
#include "support/devservice/DevService.h"

#include <optional>
#include <string>
#include <vector>

namespace devservice {

class Store;

class SampleShipping {
 public:
  static constexpr int kPageSize = 10;

  explicit SampleShipping(Store& store);

  // A reply for 1024 to 1027; nullopt for any other operation.
  std::optional<Reply> answer(const Json& operation);
  // answer() as a DevService handler (the book must outlive the service).
  Handler handler();

  // The sample member's stored addresses of a role ("1" own, "2" recipient),
  // in list order.
  std::vector<Json> addresses(const std::string& roleType) const;

 private:
  Reply page(const Json& operation) const;
  // The address fields of an add or edit; nullopt when one is missing.
  static std::optional<Json> addressOf(const Json& operation);
  Reply add(const Json& operation);
  Reply edit(const Json& operation);
  Reply remove(const Json& operation);

  Store& store_;
};

}  // namespace devservice
