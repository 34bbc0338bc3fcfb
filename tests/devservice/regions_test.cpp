// The region pickers' data over real HTTP: the provinces of China in pinyin
// sections, the cities of a province and the counties of a city.
#include "devservice/DevServiceTest.h"
#include "support/TestHome.h"
#include "support/devservice/SampleRegions.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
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
  EXPECT_EQ(cities, 395u);
}

TEST_F(RegionsTest, EveryPickNamesPlacesSoItsJoinedAddressReadsAsOne) {
  // The package's placeholders are no places: picked, they would join as "北京市市辖区丰台区".
  const std::set<std::string> placeholders{"市辖区", "县", "省直辖县级行政区划", "自治区直辖县级行政区划"};
  std::map<std::string, std::vector<std::string>> citiesOf;
  // The one section of a level below the provinces.
  const auto below = [this](const char* cityType, const Json& parent) {
    return regions.sections(cityType, parent["cityId"]).at(0).at("cityList");
  };
  for (const Json& section : regions.sections("1", "0"))
    for (const Json& province : section["cityList"])
      for (const Json& city : below("2", province)) {
        citiesOf[province["cityName"]].push_back(city["cityName"]);
        EXPECT_FALSE(placeholders.count(city["cityName"])) << province["cityName"] << city["cityName"];
        for (const Json& county : below("3", city))
          EXPECT_FALSE(placeholders.count(county["cityName"])) << city["cityName"] << county["cityName"];
      }
  // A municipality is its own one city, as the sample addresses store it, with all its districts and counties.
  for (const char* municipality : {"北京市", "天津市", "上海市", "重庆市"})
    EXPECT_EQ(citiesOf[municipality], std::vector<std::string>{municipality});
  const auto countyNames = [&](const char* provinceId) {
    std::set<std::string> names;
    for (const Json& county : below("3", below("2", Json{{"cityId", provinceId}}).at(0))) names.insert(county["cityName"]);
    return names;
  };
  EXPECT_TRUE(countyNames("110000").count("丰台区"));
  EXPECT_TRUE(countyNames("500000").count("渝中区"));
  EXPECT_TRUE(countyNames("500000").count("城口县"));  // a county of what was "县"
  // A county-level city governed by its province directly is a city of the province.
  const std::vector<std::string>& henan = citiesOf["河南省"];
  EXPECT_NE(std::find(henan.begin(), henan.end(), "济源市"), henan.end());
}

}  // namespace
