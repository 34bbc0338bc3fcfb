#pragma once
// Everything the development service answers from its store, put together
// once for velko-devservice and the tests that walk a whole road: the address
// book, the shipment road, the payment road, the waybill lookup, the wallet with the
// membership and the payment codes, the bills and withdrawals, the region pickers (once a fixture's regions are
// learned), share-to-earn, the messages, and the pages that stand in for the payment
// apps and send push notifications, and the members' own accounts.
//
//   devservice::ServedWorld world(store, config);
//   world.serve(service);  // the world must outlive the service
#include "support/devservice/DevService.h"
#include "support/devservice/PayPages.h"
#include "support/devservice/SampleAccounts.h"
#include "support/devservice/SampleBills.h"
#include "support/devservice/SampleLookup.h"
#include "support/devservice/SampleMessages.h"
#include "support/devservice/SamplePayments.h"
#include "support/devservice/SampleRegions.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/SampleShare.h"
#include "support/devservice/SampleShipping.h"
#include "support/devservice/SampleWallet.h"

namespace devservice {

class ServedWorld {
 public:
  ServedWorld(Store& store, const platform::Config& config);

  // The operations no fixture scripts, and the pages.
  void serve(DevService& service);

  SampleShipping& book() { return book_; }
  SampleRoad& road() { return road_; }
  SamplePayments& payments() { return payments_; }
  PayPages& pages() { return pages_; }
  SampleRegions& regions() { return regions_; }
  SampleLookup& lookup() { return lookup_; }
  SampleShare& share() { return share_; }
  SampleMessages& messages() { return messages_; }
  SampleWallet& wallet() { return wallet_; }
  SampleAccounts& accounts() { return accounts_; }
  SampleBills& bills() { return bills_; }

 private:
  SampleShipping book_;
  SampleRoad road_;
  SamplePayments payments_;
  PayPages pages_;
  SampleRegions regions_;
  SampleLookup lookup_;
  SampleShare share_;
  SampleMessages messages_;
  SampleWallet wallet_;
  SampleAccounts accounts_;
  SampleBills bills_;
};

}  // namespace devservice
