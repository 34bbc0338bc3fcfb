// The service's share-to-earn over its store: the sample member's summary,
// invitation codes refused as the service refuses them (malformed, held by
// someone else) and kept when accepted, a new member's own code one the
// service takes back, partners page by page, referral
// chains down to the fourth level, and the teaser's texts for anyone.
#include "support/devservice/SampleShare.h"
#include "support/devservice/TemporaryStore.h"
#include "support/devservice/store/Accounts.h"
#include "support/devservice/store/CheckCodes.h"
#include "support/devservice/store/SampleWorld.h"

#include <gtest/gtest.h>

namespace {

using devservice::Reply;
using devservice::SampleShare;
namespace sample = devservice::sample;

// Each test gets a fresh store and a share handler built over it, declared after world so the
// store exists first.
class ServiceShare : public ::testing::Test {
 protected:
  // Fills in the sample member only when the operation names no member. Tests pass a memberId to
  // act as someone else, and an explicit empty memberId is left empty.
  Reply ask(Json op) {
    if (!op.contains("memberId")) op["memberId"] = sample::kMemberId;
    std::optional<Reply> reply = share.answer(op);
    EXPECT_TRUE(reply.has_value()) << json::dump(op);
    return reply.value_or(Reply::failure("no answer"));
  }
  // Only a string message is returned; a missing or non-string message reads as empty, so an
  // accepted request compares equal to "".
  static std::string message(const Reply& r) { return r.msg && r.msg->is_string() ? r.msg->get<std::string>() : ""; }
  Json summary() { return ask(Json{{"businessType", "1012"}}).data.value_or(Json()); }

  devservice::TemporaryStore world;
  SampleShare share{world.store()};
};

TEST_F(ServiceShare, SummaryOfTheSampleMemberAndRefusalOfStrangers) {
  const Json s = summary();
  // These are the seeded figures for the sample member, read back as strings.
  EXPECT_EQ(json::stringValue(s, "buddyTotal"), "23");
  EXPECT_EQ(json::stringValue(s, "amuonts"), "135.00");
  EXPECT_EQ(json::stringValue(s, "cashBack"), "5");
  EXPECT_EQ(json::stringValue(s, "shareNo"), "VK8A3D");
  // The share link comes back with the {baseUrl} placeholder left unexpanded.
  EXPECT_EQ(json::stringValue(s, "shareWebUrl"), "{baseUrl}/Frontweb/shareInvite");
  for (const char* key : {"shareTitle", "shareDescribe", "shareImage"}) EXPECT_FALSE(json::stringValue(s, key).empty()) << key;
  // An unknown member is refused with the same sign-in message by each of these four operations.
  for (const char* code : {"1012", "1008", "1038", "1043"})
    EXPECT_EQ(message(ask(Json{{"businessType", code}, {"memberId", "99999"}})), "请先登录") << code;
  // The teaser answers even with an empty member id.
  const Json teaser = ask(Json{{"businessType", "1063"}, {"memberId", ""}}).data.value_or(Json());
  for (const char* key : {"ShareMoneyOne", "ShareMoneyTwo", "ShareMoneyThree"})
    EXPECT_FALSE(json::stringValue(teaser, key).empty()) << key;
  // A business type this handler does not serve gets no reply at all.
  EXPECT_FALSE(share.answer(Json{{"businessType", "1030"}}).has_value());
}

TEST_F(ServiceShare, InvitationCodesAreRefusedAsTheServiceRefusesThem) {
  struct Case {
    const char* code;
    const char* refusal;  // nullptr: accepted
  };
  // The order matters. The first code is accepted and so becomes the member's own, which makes
  // setting it a second time legal. Next come lower case, five and seven characters, a space, a
  // non-ASCII character and an empty code, all malformed. Last are a code held by another member,
  // and an unused code that is accepted.
  for (const Case& c : {Case{"AB12CD", nullptr}, Case{"AB12CD", nullptr},  // the member's own code again
                        Case{"ab12cd", SampleShare::kMalformedCode}, Case{"AB12C", SampleShare::kMalformedCode},
                        Case{"AB12CDE", SampleShare::kMalformedCode}, Case{"AB 2CD", SampleShare::kMalformedCode},
                        Case{"AB12C你", SampleShare::kMalformedCode}, Case{"", SampleShare::kMalformedCode},
                        Case{"VP0001", SampleShare::kTakenCode},  // 周杰's
                        Case{"ZZ9999", nullptr}}) {
    SCOPED_TRACE(c.code);
    const Reply reply = ask(Json{{"businessType", "1008"}, {"shareNo", c.code}});
    EXPECT_EQ(message(reply), c.refusal ? c.refusal : "");
    // Result 1 means accepted and 0 refused. A missing or non-integer result becomes -1, which
    // fails both cases.
    EXPECT_EQ(json::toInt(reply.result.value_or(Json())).value_or(-1), c.refusal ? 0 : 1);
  }
  // The code accepted last replaces earlier ones, both in the summary and in the stored member
  // record.
  EXPECT_EQ(json::stringValue(summary(), "shareNo"), "ZZ9999") << "the last accepted code is kept";
  EXPECT_EQ(json::stringValue(*world.store().members().record(sample::kMemberId), "shareNo"), "ZZ9999");
}

// The code a new member is given is one the member can set again (the
// application upper-cases whatever is typed into the code field).
TEST_F(ServiceShare, ANewMembersOwnCodeIsOneTheServiceTakesBack) {
  // Accounts and check codes are opened over the same database the share handler reads.
  devservice::Accounts accounts(world.store().database());
  devservice::CheckCodes checkCodes(world.store().database());
  for (int i = 0; i < 20; ++i) {
    const std::string mobileNo = "1390000" + std::to_string(1000 + i);
    // Issues the registration check code so that the "12345" passed to registerMember matches it.
    checkCodes.issue(mobileNo, devservice::Accounts::kRegistrationCode, "12345");
    const devservice::Accounts::Registered made = accounts.registerMember({mobileNo, "secret1", "12345", {}, {}});
    ASSERT_EQ(made.refusal, devservice::Accounts::Refusal::None);
    const std::string own = json::stringValue(*world.store().members().record(made.memberId), "shareNo");
    SCOPED_TRACE(own);
    // Acting as the new member, setting its own generated code must give no refusal message: it
    // must not be malformed or taken. Twenty registrations test twenty generated codes.
    const Reply reply = ask(Json{{"businessType", "1008"}, {"memberId", made.memberId}, {"shareNo", own}});
    EXPECT_EQ(message(reply), "");
  }
}

TEST_F(ServiceShare, PartnersComePageByPageWithTheirOwnPartnerCounts) {
  std::vector<std::string> names;
  // The sample member's 23 partners at ten per page give pages of 10, 10 and 3, and every page
  // reports pageTotal 3.
  for (int page = 1; page <= 3; ++page) {
    const Json reply = ask(Json{{"businessType", "1038"}, {"pageIndex", std::to_string(page)}}).data.value_or(Json());
    EXPECT_EQ(json::intValue(reply, "pageIndex"), page);
    EXPECT_EQ(json::intValue(reply, "pageTotal"), 3);
    ASSERT_TRUE(reply["list"].is_array());
    EXPECT_EQ(reply["list"].size(), page < 3 ? 10u : 3u);
    for (const Json& row : reply["list"]) names.push_back(json::stringValue(row, "MemberName"));
    if (page == 1) {
      const Json& first = reply["list"][0];
      // The first partner listed has three partners of its own and IsVL "2"; the second has IsVL
      // "1".
      EXPECT_EQ(json::stringValue(first, "MemberName"), "周杰");
      EXPECT_EQ(json::intValue(first, "RuddyTotal"), 3);
      EXPECT_EQ(json::stringValue(first, "IsVL"), "2");
      EXPECT_EQ(json::stringValue(reply["list"][1], "IsVL"), "1");
      for (const char* key : {"partnerId", "ImgUrl"}) EXPECT_TRUE(first.contains(key)) << key;
    }
  }
  EXPECT_EQ(names.size(), 23u);
  // A page past the last one gives an empty list.
  const Json beyond = ask(Json{{"businessType", "1038"}, {"pageIndex", "4"}}).data.value_or(Json());
  EXPECT_TRUE(beyond["list"].empty());
}

TEST_F(ServiceShare, ReferralChainsRunFromTheMembersOwnPartnerDown) {
  // Renders a chain as RelationType:MemberName for each level, each followed by a space, so the
  // expected strings end with a space.
  auto letters = [](const Json& chain) {
    std::string out;
    for (const Json& level : chain) out += json::stringValue(level, "RelationType") + ":" + json::stringValue(level, "MemberName") + " ";
    return out;
  };
  struct Case {
    const char* partnerId;
    const char* chain;  // nullptr: refused
  };
  // A chain starts at level A with the member's direct partner and goes down to the asked id. For
  // example, 20301 sits four levels down and lists A to D, while 20001 is a direct partner. The
  // last three ids are each refused.
  for (const Case& c : {Case{"20301", "A:周杰 B:钱程 C:韦明 D:尤达 "}, Case{"20202", "A:周杰 B:钱程 C:秦岚 "},
                        Case{"20001", "A:周杰 "}, Case{"20023", "A:曹阳 "}, Case{"10086", nullptr},
                        Case{"99999", nullptr}, Case{"", nullptr}}) {
    SCOPED_TRACE(c.partnerId);
    const Reply reply = ask(Json{{"businessType", "1043"}, {"partnerId", c.partnerId}});
    if (!c.chain) {
      EXPECT_EQ(message(reply), SampleShare::kNotYourPartner);
      continue;
    }
    ASSERT_TRUE(reply.data && reply.data->is_array());
    EXPECT_EQ(letters(*reply.data), c.chain);
    // Only the first level of each chain is checked for these keys.
    for (const char* key : {"RegeditDate", "ImgUrl", "IsVL"}) EXPECT_TRUE((*reply.data)[0].contains(key)) << key;
  }
}

}  // namespace
