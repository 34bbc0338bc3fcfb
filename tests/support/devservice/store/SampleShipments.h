#pragma once
// The sample member's shipments in all four states, enough of each for
// several pages of the shipments screen: orders awaiting pick-up (to cancel),
// in transit (to correct a waybill number), signed for and expired.
#include "support/devservice/store/Database.h"

namespace devservice::sample {

// How many orders of each state ("0" to "3") the step writes.
inline constexpr int kShipmentsByState[] = {14, 24, 21, 7};

// Writes the orders inside a transaction already open (a migration).
void seedShipments(sql::Connection& c);

}  // namespace devservice::sample
