// The service's waybill lookup over its store: companies detected from the
// sample parcels and from our own orders' waybill numbers, traces newest step
// first, and each device's history (only lookups that carried a token, the
// newest first, no more than its length).
#include "support/devservice/SampleLookup.h"
#include "support/devservice/TemporaryStore.h"

#include <gtest/gtest.h>

namespace {

using devservice::Reply;
using devservice::SampleLookup;

// Each test gets a fresh temporary store and a lookup built over it, so history written by one
// test never reaches another.
class ServiceLookup : public ::testing::Test {
 protected:
  // Fails the test when the lookup gives no answer at all, then falls back to a failure reply so
  // the caller can still read its fields.
  Reply ask(const Json& op) {
    std::optional<Reply> reply = lookup.answer(op);
    EXPECT_TRUE(reply.has_value()) << json::dump(op);
    return reply.value_or(Reply::failure("no answer"));
  }
  // Returns the message's JSON text, or an empty string when there is none, so it compares
  // directly with json::dump of an expected constant.
  static std::string message(const Reply& r) { return r.msg ? json::dump(*r.msg) : ""; }
  // Sends a complete trace request for the number under the given token and keeps only the reply's
  // data, or a null Json when the reply has none.
  Json traceOf(const std::string& number, const std::string& token) {
    return ask(Json{{"businessType", "1017"}, {"expressName", "圆通速递"}, {"expressNum", number},
                    {"providerType", "33"}, {"providerLogo", ""}, {"providerTel", "95554"}, {"token", token}})
        .data.value_or(Json());
  }

  devservice::TemporaryStore world;
  // Declared after world, and members are built in declaration order, so the store already exists
  // when the lookup is built over it.
  SampleLookup lookup{world.store()};
};

TEST_F(ServiceLookup, DetectsCompaniesOfSampleParcelsAndOfOurOwnOrders) {
  struct Case {
    const char* number;
    const char* company;  // nullptr: refused
  };
  // Three numbers that resolve to a company, then three that are refused: an unknown prefixed
  // number, an empty number, and SQL-looking text that must be taken as a plain number.
  for (const Case& c : {Case{"YT9100234567812", "圆通速递"}, Case{"75312345678901", "中通快递"},
                        Case{"SF1402837465512", "顺丰速运"}, Case{"SF0000000000000", nullptr}, Case{"", nullptr},
                        Case{"' OR 1=1 --", nullptr}}) {
    SCOPED_TRACE(c.number);
    const Reply reply = ask(Json{{"businessType", "1055"}, {"expressNum", c.number}});
    // A refused number is checked only by its message, which must equal the kUnknownCompany
    // constant.
    if (!c.company) {
      EXPECT_EQ(message(reply), json::dump(Json(SampleLookup::kUnknownCompany)));
      continue;
    }
    ASSERT_TRUE(reply.data);
    EXPECT_EQ(json::stringValue(*reply.data, "providerName"), c.company);
    for (const char* key : {"providerId", "providerLogo", "providerTel"}) EXPECT_TRUE(reply.data->contains(key)) << key;
  }
  // An operation of another business type is not this lookup's to answer, so answer returns an
  // empty optional rather than a failure reply.
  EXPECT_FALSE(lookup.answer(Json{{"businessType", "1030"}}).has_value());
}

TEST_F(ServiceLookup, TracesNewestStepFirstAndRemembersOnlyLookupsWithAToken) {
  // The sample parcel has four steps, and the step listed first is the newest one.
  const Json sample = traceOf("YT9100234567812", "DEVICE-1");
  EXPECT_EQ(json::stringValue(sample, "number"), "YT9100234567812");
  ASSERT_EQ(sample["list"].size(), 4u);
  EXPECT_EQ(json::stringValue(sample["list"][0], "status"), "已签收，签收人：前台代收");
  // A number from our own orders is also traced from the store, again with the newest of its four
  // steps first.
  const Json order = traceOf("SF1402837465512", "DEVICE-1");
  ASSERT_EQ(order["list"].size(), 4u);
  EXPECT_EQ(json::stringValue(order["list"][0], "status"), "快件已到达【上海浦东集散中心】");
  // With an empty token the trace still answers but is not remembered, so the device history below
  // holds two entries, not three.
  traceOf("YT9100234567812", "");  // repeated from the history
  // An unknown number is refused with kUnknownWaybill and is not added to the history even though
  // it carried a token.
  EXPECT_EQ(message(ask(Json{{"businessType", "1017"}, {"expressNum", "nothing"}, {"token", "DEVICE-1"}})),
            json::dump(Json(SampleLookup::kUnknownWaybill)));

  // The history is newest first: the order number traced second is at index 0, and the sample
  // parcel is at index 1.
  const Json history = ask(Json{{"businessType", "1015"}, {"token", "DEVICE-1"}}).data.value_or(Json());
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(json::stringValue(history[0], "expressNum"), "SF1402837465512");
  EXPECT_EQ(json::stringValue(history[1], "companyName"), "圆通速递");
  EXPECT_EQ(json::stringValue(history[1], "companyType"), "33");
  EXPECT_FALSE(json::stringValue(history[1], "createDate").empty());
  // Another device, and an empty token, each get an empty array as data rather than no data.
  EXPECT_EQ(ask(Json{{"businessType", "1015"}, {"token", "DEVICE-2"}}).data, Json::array());
  EXPECT_EQ(ask(Json{{"businessType", "1015"}, {"token", ""}}).data, Json::array());

  // Five more lookups than the cap, all of one number; the history must still hold exactly
  // kHistoryLength entries, so repeated lookups count as separate entries and the oldest are
  // dropped.
  for (int i = 0; i < devservice::Waybills::kHistoryLength + 5; ++i) traceOf("75312345678901", "DEVICE-1");
  const Json full = ask(Json{{"businessType", "1015"}, {"token", "DEVICE-1"}}).data.value_or(Json());
  EXPECT_EQ(full.size(), static_cast<std::size_t>(devservice::Waybills::kHistoryLength));
}

}  // namespace
