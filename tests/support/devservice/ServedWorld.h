#pragma once
// Everything the development service answers from its store, put together
// once for velko-devservice and the tests that walk a whole road: the address
// book, the shipment road, the payment road, the waybill lookup, the bills and withdrawals, the region pickers (once a
// fixture's regions are learned), and the pages that stand in for
// the payment apps.
//
//   devservice::ServedWorld world(store, config);
//   world.serve(service);  // the world must outlive the service
#include "support/devservice/DevService.h"
#include "support/devservice/PayPages.h"
#include "support/devservice/SampleBills.h"
#include "support/devservice/SampleLookup.h"
#include "support/devservice/SamplePayments.h"
#include "support/devservice/SampleRegions.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/SampleShipping.h"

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
  SampleBills& bills() { return bills_; }

 private:
  SampleShipping book_;
  SampleRoad road_;
  SamplePayments payments_;
  PayPages pages_;
  SampleRegions regions_;
  SampleLookup lookup_;
  SampleBills bills_;
};

}  // namespace devservice
