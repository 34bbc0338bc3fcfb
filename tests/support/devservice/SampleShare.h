#pragma once
// The development service's share-to-earn over its store: a member's share
// summary (1012), setting the member's own invitation code (1008, six
// letters or digits that nobody else holds), the teaser's three texts for
// non-members (1063), the member's partners page by page (1038) and the
// referral chain of one partner (1043).
//
//   devservice::SampleShare share(store);
//   service.setHandler(share.handlerOver(road.handlerOver(book.handler())));
//
// Thread-safe: the store is.
#include "support/devservice/DevService.h"
#include "support/devservice/store/Referrals.h"

#include <optional>

namespace devservice {

class Store;

class SampleShare {
 public:
  static constexpr const char* kMalformedCode = "邀请码须为6位字母或数字";
  static constexpr const char* kTakenCode = "该邀请码已被使用，请换一个";
  static constexpr const char* kNotYourPartner = "该用户不是您的伙伴";
  // Rows on a page of partners.
  static constexpr int kPartnerPageSize = 10;
  // Each friend invited earns this much (yuan).
  static constexpr const char* kCashBack = "5";

  explicit SampleShare(Store& store);

  // A reply for share-to-earn's operations; nullopt for any other.
  std::optional<Reply> answer(const Json& operation);
  // answer() as a handler that hands every other operation to `previous`.
  Handler handlerOver(Handler previous = {});

 private:
  Reply summary(const Json& operation) const;
  Reply setCode(const Json& operation);
  Reply partners(const Json& operation) const;
  Reply chain(const Json& operation) const;

  Store& store_;
  Referrals referrals_;
};

}  // namespace devservice
