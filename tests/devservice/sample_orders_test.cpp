// The development service's orders of the sample member: the shipments by
// state page by page (1031), cancelling (1029), the waybill number (1064)
// and the remark (1032), each read back through the order's detail (1030).
#include "support/devservice/SampleRoad.h"
#include "support/devservice/TemporaryStore.h"
#include "support/devservice/store/SampleShipments.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using devservice::SampleRoad;

// Each test gets a fresh store. last keeps the most recent reply, because ask returns only its
// data and succeeded() has to look at its result.
class SampleOrders : public ::testing::Test {
 protected:
  // Stores the reply in last before returning its data, so a following succeeded() reports on this
  // call.
  Json ask(Json op) {
    const std::optional<devservice::Reply> reply = road.answer(op);
    EXPECT_TRUE(reply.has_value());
    last = reply.value_or(devservice::Reply::failure("no reply"));
    return last.data.value_or(Json());
  }
  // A call succeeded only when result is exactly the JSON number 1.
  bool succeeded() const { return last.result == Json(1); }
  // The status and page index are sent as text, like every other field in the request.
  Json page(const std::string& status, int pageIndex) {
    return ask(Json{{"businessType", "1031"}, {"memberId", "10086"}, {"status", status},
                    {"pageIndex", std::to_string(pageIndex)}});
  }
  Json detail(const std::string& orderId) {
    return ask(Json{{"businessType", "1030"}, {"memberId", "10086"}, {"orderId", orderId}});
  }

  devservice::TemporaryStore world;
  SampleRoad road{world.store()};
  devservice::Reply last;
};

TEST_F(SampleOrders, EveryStateHasSeveralPagesOfDistinctOrders) {
  // Statuses 0 through 3 each have their own pages.
  for (int status = 0; status < 4; ++status) {
    SCOPED_TRACE(status);
    const Json first = page(std::to_string(status), 1);
    const long long pageTotal = json::intValue(first, "pageTotal");
    EXPECT_GE(pageTotal, 1);
    std::set<std::string> seen;
    // Every page up to pageTotal is read. The order ids go into a set, so an order repeated across
    // pages would lower the count checked below.
    for (int p = 1; p <= pageTotal; ++p) {
      const Json rows = page(std::to_string(status), p)["list"];
      for (const Json& row : rows) {
        EXPECT_EQ(json::stringValue(row, "status"), std::to_string(status));
        EXPECT_FALSE(json::stringValue(row, "providerColor").empty());
        seen.insert(json::stringValue(row, "orderId"));
      }
    }
    // Each state shows at least as many distinct orders as the sample data seeds for it.
    EXPECT_GE(static_cast<int>(seen.size()), devservice::sample::kShipmentsByState[status]);
    // More distinct orders than the full pages before the last one can hold. For example,
    // pageTotal 3 with a page size of 10 needs over 20 ids, so the last page is never empty.
    EXPECT_GT(static_cast<long long>(seen.size()), (pageTotal - 1) * SampleRoad::kShipmentPageSize);
    // Asking for the page after the last one gives an empty list, not a refusal.
    EXPECT_TRUE(page(std::to_string(status), static_cast<int>(pageTotal) + 1)["list"].empty());
  }
  // State 1 spans at least three pages.
  EXPECT_GE(json::intValue(page("1", 1), "pageTotal"), 3);
  // A status outside 0 to 3 is refused.
  page("7", 1);
  EXPECT_FALSE(succeeded());
}

TEST_F(SampleOrders, OnlyAnOrderAwaitingPickUpIsCancelledAndOnlyOnce) {
  // The first order listed in state 0 and the first listed in state 1. Only the first of these may
  // be cancelled.
  const std::string pending = json::stringValue(page("0", 1)["list"][0], "orderId");
  const std::string inTransit = json::stringValue(page("1", 1)["list"][0], "orderId");
  const Json cancel{{"businessType", "1029"}, {"memberId", "10086"}, {"orderId", pending}};
  ask(cancel);
  EXPECT_TRUE(succeeded());
  // A cancelled order moves to state 3, and its first listed step reads as the cancellation.
  EXPECT_EQ(json::stringValue(detail(pending), "status"), "3");
  EXPECT_EQ(json::stringValue(detail(pending)["list"][0], "state"), "订单已取消");
  // The same cancellation sent again is refused, because the order is no longer awaiting pick-up.
  ask(cancel);
  EXPECT_FALSE(succeeded());
  // An order already in transit cannot be cancelled.
  ask(Json{{"businessType", "1029"}, {"memberId", "10086"}, {"orderId", inTransit}});
  EXPECT_FALSE(succeeded());
  ask(Json{{"businessType", "1029"}, {"memberId", "999"}, {"orderId", pending}});
  EXPECT_FALSE(succeeded());
}

TEST_F(SampleOrders, WaybillNumberAndRemarkAreKept) {
  const std::string orderId = json::stringValue(page("1", 1)["list"][0], "orderId");
  // The waybill number is set from the order id alone; no member id is sent.
  ask(Json{{"businessType", "1064"}, {"orderId", orderId}, {"expressNum", "SF0000000001"}});
  EXPECT_TRUE(succeeded());
  // An empty number is refused and leaves the earlier number in place, as the detail below shows.
  ask(Json{{"businessType", "1064"}, {"orderId", orderId}, {"expressNum", ""}});
  EXPECT_FALSE(succeeded());
  EXPECT_EQ(json::stringValue(detail(orderId), "expressNum"), "SF0000000001");

  // An empty remark is accepted and echoed back as the only field of the reply's data.
  const Json saved = ask(Json{{"businessType", "1032"}, {"memberId", "10086"}, {"orderId", orderId}, {"remark", ""}});
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(saved, (Json{{"remark", ""}}));
  ask(Json{{"businessType", "1032"}, {"memberId", "10086"}, {"orderId", orderId}, {"remark", "放门卫"}});
  // The detail reads the remark back under the key remarks.
  EXPECT_EQ(json::stringValue(detail(orderId), "remarks"), "放门卫");
}

}  // namespace
