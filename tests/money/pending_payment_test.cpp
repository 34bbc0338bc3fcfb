// The record of the payment handed to an outside application: it belongs to
// the screen that started it and to its purpose, and goes with that screen;
// it holds a screen to one payment at a time, and a return completes it only
// once the service confirms it.
#include "money/PendingPayment.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST(PendingPaymentRecord, AScreenPaysOnceAtATimeUntilItsPaymentReturnsUnpaidOrEndsUnhanded) {
  PendingPayment record;
  QObject screen, other;
  ASSERT_TRUE(record.begin(&screen));
  EXPECT_FALSE(record.begin(&screen)) << "on its way out";
  EXPECT_TRUE(record.begin(&other)) << "another screen's payment is its own business";
  record.stop(&other);
  record.start(&screen, PendingPayment::Purpose::ShipmentOrder, PendingPayment::Method::Alipay, "VL1");
  EXPECT_FALSE(record.begin(&screen)) << "out, awaiting its return";
  record.returnedUnpaid();
  EXPECT_TRUE(record.isPending(&screen, PendingPayment::Purpose::ShipmentOrder)) << "a paid return still counts";
  ASSERT_TRUE(record.begin(&screen)) << "the member pays again after a failed payment";
  record.stop(&screen);  // refused before anything was handed out
  EXPECT_FALSE(record.busy(&screen));

  // A payment begun by a screen that goes holds nothing.
  auto* gone = new QObject();
  ASSERT_TRUE(record.begin(gone));
  delete gone;
  auto* reborn = new QObject();  // may even reuse the address
  EXPECT_FALSE(record.busy(reborn));
  delete reborn;
}

TEST(PendingPaymentRecord, AReturnCompletesThePaymentOnceAndOnlyWhenTheServiceHoldsItPaid) {
  PendingPayment record;
  QObject screen;
  std::vector<PendingPayment::Answer> asked;
  const auto ask = [&](const PendingPayment::Entry& pending, const PendingPayment::Answer& answer) {
    EXPECT_EQ(pending.orderId, "VL1");
    asked.push_back(answer);
  };
  int completed = 0;
  const auto returned = [&](PendingPayment::Purpose purpose) {
    record.confirmReturn(&screen, purpose, ask, [&](const PendingPayment::Entry&) { ++completed; });
  };
  returned(PendingPayment::Purpose::ShipmentOrder);
  EXPECT_TRUE(asked.empty()) << "nothing pending: the service is not asked";

  record.start(&screen, PendingPayment::Purpose::ShipmentOrder, PendingPayment::Method::Alipay, "VL1");
  returned(PendingPayment::Purpose::Membership);
  EXPECT_TRUE(asked.empty()) << "not this purpose's payment";
  returned(PendingPayment::Purpose::ShipmentOrder);
  ASSERT_EQ(asked.size(), 1u);
  asked[0](false);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(record.busy(&screen)) << "an unconfirmed return leaves the payment pending and out";

  returned(PendingPayment::Purpose::ShipmentOrder);
  returned(PendingPayment::Purpose::ShipmentOrder);
  ASSERT_EQ(asked.size(), 3u);
  asked[1](true);
  asked[2](true);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(record.current());
  EXPECT_FALSE(record.busy(&screen));
}

}  // namespace
