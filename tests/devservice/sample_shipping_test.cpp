// The shipping sample data over real HTTP: the company fixture and the
// address book that pages, adds and deletes.
#include "devservice/DevServiceTest.h"
#include "support/TestHome.h"
#include "support/devservice/SampleShipping.h"
#include "util/FirstLetterArray.h"

#include <fstream>
#include <sstream>
#include "support/devservice/TemporaryStore.h"

namespace {

// Runs the sample shipping book behind the real HTTP service that DevServiceTest sets up, over a
// fresh store for each test.
class SampleShippingTest : public DevServiceTest {
 protected:
  void SetUp() override {
    DevServiceTest::SetUp();
    // The handler is installed after the base SetUp, on the service that SetUp prepared.
    svc.setHandler(book.handler());
  }
  // searchType is "1" only when a search text is given and "0" otherwise. Returns only the reply's
  // Data.
  Json page(const std::string& role, int index, const std::string& search = "") {
    return openReply(post(Json{{"businessType", "1024"}, {"memberId", "10086"}, {"searchType", search.empty() ? "0" : "1"},
                               {"search", search}, {"pageIndex", std::to_string(index)}, {"roleType", role}}))["Data"];
  }
  devservice::TemporaryStore world;
  // Declared after world, so the store exists when the book is built over it.
  devservice::SampleShipping book{world.store()};
};

TEST_F(SampleShippingTest, CompaniesComeInLetteredSectionsWithEveryKey) {
  // The company lists come from the fixture file loaded into the service, not from the book.
  svc.loadFixtureFile(testsupport::fixturePath("dev-replies-shipping.json").toStdString());
  for (const char* code : {"1016", "1022"}) {
    SCOPED_TRACE(code);
    const Json sections = openReply(post(Json{{"businessType", code}}))["Data"];
    ASSERT_TRUE(sections.is_array());
    // Code 1016 must give at least 20 letter sections and 1022 at least 6.
    EXPECT_GE(sections.size(), code == std::string("1016") ? 20u : 6u);
    std::string previous;
    for (const Json& s : sections) {
      // Each letter must be strictly greater than the one before; previous starts empty, so any
      // first letter passes.
      EXPECT_GT(s["letter"].get<std::string>(), previous);  // one section a letter, in order
      previous = s["letter"];
      for (const Json& row : s["list"]) {
        for (const char* key : {"providerId", "providerName", "providerLogo", "providerTel"}) EXPECT_TRUE(row[key].is_string());
        // rfind with position 0 is a prefix test: each logo is an absolute URL under this
        // service's static express folder.
        EXPECT_EQ(row["providerLogo"].get<std::string>().rfind(svc.baseUrl() + "/static/express/", 0), 0u);
      }
    }
  }
}

TEST_F(SampleShippingTest, RecipientsFillThreePagesAndSearchNarrowsThem) {
  // Recipients (role 2): 26 rows at ten per page give 10, 10 and 6. Page 4 is empty, yet it still
  // reports pageTotal 3.
  const std::vector<std::tuple<int, std::size_t>> pages = {{1, 10}, {2, 10}, {3, 6}, {4, 0}};
  for (const auto& [index, rows] : pages) {
    const Json p = page("2", index);
    EXPECT_EQ(p["pageIndex"], index);
    EXPECT_EQ(json::intValue(p, "pageTotal"), 3);
    EXPECT_EQ(p["list"].size(), rows);
  }
  // Own addresses (role 1): the three seeded ones, with the default listed first.
  const Json own = page("1", 1);
  ASSERT_EQ(own["list"].size(), 3u);
  EXPECT_EQ(own["list"][0]["IsDefault"], "1");
  EXPECT_EQ(page("2", 1, "王芳")["list"].size(), 1u);
  // LIKE wildcards and quote-injection text must match no recipient, so the search text is
  // compared literally.
  for (const char* literal : {"%", "_", "' OR '1'='1", "\") OR 1=1 --"})  // matched as written, never as SQL
    EXPECT_TRUE(page("2", 1, literal)["list"].empty()) << literal;
  // A search with no match still reports one page.
  EXPECT_EQ(json::intValue(page("2", 1, "没有这个人"), "pageTotal"), 1);
}

TEST_F(SampleShippingTest, AddedAddressesComeFirstAndDeletedOnesGo) {
  const Json added = openReply(post(Json{{"businessType", "1025"}, {"memberId", "10086"}, {"roleType", "1"},
                                         {"name", "周杰"}, {"mobileNo", "13700001234"}, {"province", "上海市"},
                                         {"municipal", "上海市"}, {"county", "徐汇区"}, {"detail", "漕溪北路88号"},
                                         {"isDefault", "1"}}));
  EXPECT_EQ(added["Result"], 1);
  // The newly added default is listed first, and the earlier default is now listed second and
  // demoted.
  const Json own = page("1", 1)["list"];
  ASSERT_EQ(own.size(), 4u);
  EXPECT_EQ(own[0]["name"], "周杰");
  EXPECT_EQ(own[0]["IsDefault"], "1");
  EXPECT_EQ(own[1]["IsDefault"], "0");  // one default sender at a time

  const std::string id = own[0]["id"];
  auto remove = [&] {
    return openReply(post(Json{{"businessType", "1026"}, {"memberId", "10086"}, {"addressId", id}, {"roleType", "1"}}));
  };
  EXPECT_EQ(remove()["Result"], 1);
  // Deleting the same id again is refused because the address is gone.
  EXPECT_EQ(remove()["Result"], 0);  // already gone
  // The book's own list agrees with the HTTP replies: three own addresses again.
  EXPECT_EQ(book.addresses("1").size(), 3u);
  // Listing without a memberId is refused with the sign-in message.
  EXPECT_EQ(openReply(post(Json{{"businessType", "1024"}, {"roleType", "1"}}))["Msg"], "请先登录");
  // An add for member "1" with no address fields is refused.
  EXPECT_EQ(openReply(post(Json{{"businessType", "1025"}, {"memberId", "1"}, {"roleType", "2"}}))["Result"], 0);
}

TEST_F(SampleShippingTest, EditReplacesTheAddressAndMovesTheDefault) {
  const std::vector<Json> before = book.addresses("1");
  ASSERT_EQ(before.size(), 3u);
  // The third own address, which is not the default before the edit.
  const std::string id = before[2]["id"];
  auto edit = [&](const std::string& addressId, const std::string& name) {
    return openReply(post(Json{{"businessType", "1027"}, {"memberId", "10086"}, {"roleType", "1"},
                               {"addressId", addressId}, {"name", name}, {"mobileNo", "13700001234"},
                               {"province", "广东省"}, {"municipal", "深圳市"}, {"county", "南山区"},
                               {"detail", "科技园1号"}, {"isDefault", "1"}}));
  };
  EXPECT_EQ(edit(id, "李雷")["Result"], 1);
  const std::vector<Json> after = book.addresses("1");
  ASSERT_EQ(after.size(), 3u);  // edited in place, nothing added
  EXPECT_EQ(after[2]["id"], id);
  EXPECT_EQ(after[2]["name"], "李雷");
  EXPECT_EQ(after[2]["municipal"], "深圳市");
  EXPECT_EQ(after[2]["IsDefault"], "1");
  // The old default at index 0 is demoted while the edited address keeps its place at index 2, so
  // making an address the default does not reorder the list.
  EXPECT_EQ(after[0]["IsDefault"], "0");
  // An unknown address id and an empty name are each refused with their own message.
  EXPECT_EQ(edit("999999", "韩梅梅")["Msg"], "地址不存在或已删除");
  EXPECT_EQ(edit(id, "")["Msg"], "地址信息不完整");
}

// The companies' section letters are the pinyin first letters of their names.
TEST_F(SampleShippingTest, CompanyLettersAreThePinyinFirstLettersOfTheirNames) {
  // Reads the fixture file directly, so the letters are checked apart from the service.
  std::ifstream in(testsupport::fixturePath("dev-replies-shipping.json").toStdString());
  std::stringstream text;
  text << in.rdbuf();
  const Json fixture = json::parse(text.str()).value_or(Json());
  for (const char* code : {"1016", "1022"}) {
    const Json& sections = fixture[code]["Data"];
    ASSERT_TRUE(sections.is_array()) << code;
    for (const Json& section : sections)
      for (const Json& row : section["list"]) {
        const QString name = QString::fromStdString(row["providerName"].get<std::string>());
        // The section letter computed from each company name must equal the letter of the section
        // that lists it.
        EXPECT_EQ(firstletter::sectionLetter(name).toStdString(), section["letter"]) << name.toStdString();
      }
  }
}

}  // namespace
