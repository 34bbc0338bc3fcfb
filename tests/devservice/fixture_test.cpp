/*
 * Checks that the starter fixture file answers 1010 with banners that carry image and web URLs,
 * and that loadFixture rejects malformed fixtures by throwing FixtureError with a message naming
 * what is wrong.
 */
#include "devservice/DevServiceTest.h"
#include "support/TestHome.h"

// Sign-in and the unread counts are answered from the service's world (world_test.cpp, messages_test.cpp).
TEST_F(DevServiceTest, StarterFixtureServesBanners) {
  svc.loadFixtureFile(testsupport::fixturePath("dev-replies.json").toStdString());

  const Json banners = openReply(post(Json{{"businessType", "1010"}}))["Data"];
  ASSERT_TRUE(banners.is_array());
  ASSERT_FALSE(banners.empty());
  EXPECT_TRUE(banners[0]["imgUrl"].is_string());
  EXPECT_TRUE(banners[0]["web_url"].is_string());
}

TEST(DevServiceFixture, RejectsMalformedFixturesWithAReason) {
  devservice::DevService svc(devservice::developmentConfig());
  // Each case pairs a malformed fixture text with text that the error message must contain.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"([])", "JSON object"},
      {R"({"login": {"Result": 1}})", "\"login\""},
      {R"({"1002": "yes"})", "1002"},
      {R"({"1002": []})", "empty"},
  };
  for (const auto& [text, mention] : cases) {
    SCOPED_TRACE(text);
    // Reaching ADD_FAILURE means loadFixture accepted the text, so the case counts as failed.
    try {
      svc.loadFixture(*json::parse(text));
      ADD_FAILURE() << "accepted";
    } catch (const devservice::FixtureError& e) {
      EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
    }
  }
  // An object with an underscore-prefixed key and a list of two replies for one code must load
  // without throwing.
  EXPECT_NO_THROW(svc.loadFixture(*json::parse(R"({"_note": "x", "1010": [{"Result": 1}, {"Result": 0}]})")));
}
