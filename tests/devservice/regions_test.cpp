// The region pickers' data over real HTTP: the provinces of China in pinyin
// sections, the cities of a province and the counties of a city.
#include "devservice/DevServiceTest.h"
#include "support/TestHome.h"
#include "support/devservice/SampleRegions.h"

#include <fstream>
#include <sstream>

namespace {

class RegionsTest : public DevServiceTest {
 protected:
  void SetUp() override {
    std::ifstream in(testsupport::fixturePath("regions.json").toStdString());
    std::stringstream text;
    text << in.rdbuf();
    regions.learn(json::parse(text.str()).value_or(Json()));
    ASSERT_FALSE(regions.empty());
    DevServiceTest::SetUp();
    svc.setHandler(regions.handlerOver());
  }
  Json level(const std::string& cityType, const std::string& pId) {
    return openReply(post(Json{{"businessType", "1014"}, {"providerType", "2"}, {"cityType", cityType}, {"pId", pId}}));
  }
  static const Json* find(const Json& list, const std::string& name) {
    for (const Json& r : list)
      if (r["cityName"] == name) return &r;
    return nullptr;
  }
  devservice::SampleRegions regions;
};

TEST_F(RegionsTest, ProvincesInLetteredSectionsThenCitiesThenCounties) {
  const Json provinces = level("1", "0")["Data"];
  ASSERT_TRUE(provinces.is_array());
  std::size_t count = 0;
  std::string previous;
  const Json* guangdong = nullptr;
  for (const Json& section : provinces) {
    const std::string letter = section["letter"];
    EXPECT_GT(letter, previous);  // one section a letter, alphabetical
    previous = letter;
    count += section["cityList"].size();
    if (const Json* found = find(section["cityList"], "广东省")) {
      EXPECT_EQ(letter, "G");
      guangdong = found;
    }
    if (find(section["cityList"], "北京市")) EXPECT_EQ(letter, "B");
  }
  EXPECT_EQ(count, 34u);  // provinces, regions, municipalities, Hong Kong, Macao, Taiwan
  ASSERT_NE(guangdong, nullptr);

  const Json cities = level("2", (*guangdong)["cityId"])["Data"];
  ASSERT_EQ(cities.size(), 1u);  // one section below the provinces
  const Json* shenzhen = find(cities[0]["cityList"], "深圳市");
  ASSERT_NE(shenzhen, nullptr);
  EXPECT_EQ(cities[0]["cityList"].size(), 21u);

  const Json counties = level("3", (*shenzhen)["cityId"])["Data"];
  ASSERT_EQ(counties.size(), 1u);
  EXPECT_NE(find(counties[0]["cityList"], "南山区"), nullptr);
  EXPECT_NE(find(counties[0]["cityList"], "福田区"), nullptr);
}

TEST_F(RegionsTest, UnknownParentsAndLevelsAnswerNothing) {
  EXPECT_TRUE(level("2", "999999")["Data"].empty());
  EXPECT_TRUE(level("2", "0")["Data"].empty());
  EXPECT_TRUE(level("1", "440000")["Data"].empty());
  EXPECT_TRUE(level("2", "440300")["Data"].empty());  // a city asked for as a province
  EXPECT_EQ(level("4", "0")["Result"], 0);
  EXPECT_EQ(level("", "0")["Result"], 0);
}

TEST_F(RegionsTest, EveryCityEndsInACounty) {
  // Hong Kong's districts and cities without districts are their own county.
  std::size_t cities = 0;
  const Json provinces = level("1", "0")["Data"];
  for (const Json& section : provinces)
    for (const Json& province : section["cityList"]) {
      const Json level2 = level("2", province["cityId"])["Data"];
      ASSERT_EQ(level2.size(), 1u) << province["cityName"];
      for (const Json& city : level2[0]["cityList"]) {
        ++cities;
        ASSERT_FALSE(level("3", city["cityId"])["Data"].empty()) << city["cityName"];
      }
    }
  EXPECT_EQ(cities, 375u);
}

}  // namespace
