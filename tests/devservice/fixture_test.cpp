#include "devservice/DevServiceTest.h"
#include "support/TestHome.h"

TEST_F(DevServiceTest, StarterFixtureServesSignInBannersAndUnreadCounts) {
  svc.loadFixtureFile(testsupport::fixturePath("dev-replies.json").toStdString());

  const Json member = openReply(post(Json{{"businessType", "1002"}, {"mobileNo", "13800138000"}}))["Data"];
  for (const char* key : {"memberId", "hx_userId", "hx_userPwd", "isVL", "memberName", "imgUrl", "mobileNo", "sex", "shareNo"})
    EXPECT_TRUE(member[key].is_string()) << key;
  EXPECT_EQ(member["mobileNo"], "13800138000");
  EXPECT_EQ(member["imgUrl"], svc.baseUrl() + "/static/avatar.jpeg");

  const Json banners = openReply(post(Json{{"businessType", "1010"}}))["Data"];
  ASSERT_TRUE(banners.is_array());
  ASSERT_FALSE(banners.empty());
  EXPECT_TRUE(banners[0]["imgUrl"].is_string());
  EXPECT_TRUE(banners[0]["web_url"].is_string());

  const Json counts = openReply(post(Json{{"businessType", "1018"}}))["Data"];
  for (const char* key : {"orderMsgtotal", "systemMsgtotal", "transctionMsgtotal"})
    EXPECT_TRUE(json::readInt(counts, key) && counts[key].is_string()) << key;
}

TEST(DevServiceFixture, RejectsMalformedFixturesWithAReason) {
  devservice::DevService svc(devservice::developmentConfig());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"([])", "JSON object"},
      {R"({"login": {"Result": 1}})", "\"login\""},
      {R"({"1002": "yes"})", "1002"},
      {R"({"1002": []})", "empty"},
  };
  for (const auto& [text, mention] : cases) {
    SCOPED_TRACE(text);
    try {
      svc.loadFixture(*json::parse(text));
      ADD_FAILURE() << "accepted";
    } catch (const devservice::FixtureError& e) {
      EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
    }
  }
  EXPECT_NO_THROW(svc.loadFixture(*json::parse(R"({"_note": "x", "1010": [{"Result": 1}, {"Result": 0}]})")));
}
