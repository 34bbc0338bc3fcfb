// The record of the payment handed to an outside application: it belongs to
// the screen that started it and to its purpose, and goes with that screen.
#include "money/PendingPayment.h"

#include <gtest/gtest.h>

using money::PendingPayment;

namespace {

TEST(PendingPaymentRecord, BelongsToItsScreenAndPurposeAndDiesWithTheScreen) {
  PendingPayment record;
  auto* order = new QObject();
  QObject membership;
  record.start(order, PendingPayment::Purpose::ShipmentOrder, PendingPayment::Method::WeChatPay, "VL1");
  EXPECT_FALSE(record.take(&membership, PendingPayment::Purpose::ShipmentOrder));
  EXPECT_FALSE(record.take(order, PendingPayment::Purpose::Membership));
  EXPECT_FALSE(record.take(nullptr, PendingPayment::Purpose::ShipmentOrder));
  const auto taken = record.take(order, PendingPayment::Purpose::ShipmentOrder);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->orderId, "VL1");
  EXPECT_FALSE(record.take(order, PendingPayment::Purpose::ShipmentOrder));

  // A later payment replaces the record; the record goes with its screen.
  record.start(order, PendingPayment::Purpose::ShipmentOrder, PendingPayment::Method::Alipay, "VL2");
  record.start(&membership, PendingPayment::Purpose::Membership, PendingPayment::Method::Alipay, "VIP1");
  EXPECT_FALSE(record.take(order, PendingPayment::Purpose::ShipmentOrder));
  record.start(order, PendingPayment::Purpose::ShipmentOrder, PendingPayment::Method::Alipay, "VL3");
  delete order;
  EXPECT_FALSE(record.current());
  auto* reborn = new QObject();  // may even reuse the address
  EXPECT_FALSE(record.take(reborn, PendingPayment::Purpose::ShipmentOrder));
  delete reborn;
}

}  // namespace
