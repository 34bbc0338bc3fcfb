/*
 * Tests the express company list. The two opening tags choose between requests 1022 and 1016, the
 * reply's letter sections fill the table and its side index, and a tapped company is either posted
 * as a notification carrying its name, id, phone and logo, or handed to a new write screen.
 * Further tests cover malformed and failed replies, back, the selection clearing, and the static
 * sample grouping. openList sets both tags before the screen is pushed, because the request goes
 * out on opening.
 */
#include "ListScreenTest.h"
#include "platform/SyntheticTouch.h"
#include "platform/TableIndexBar.h"
#include "support/LogCapture.h"
#include "shipping/KuaidiListTableViewCell.h"
#include "shipping/WriteKuaiViewController.h"
#include "shipping/kuaidiListViewController.h"

#include <QLabel>

using namespace liststest;

namespace {

// Three sections, the third repeating S. The last company has a numeric id and no logo, and the
// logo paths hold a {baseUrl} placeholder that is filled in before they are carried.
const Json kSections = Json::parse(R"([
  {"letter": "S", "list": [
    {"providerId": "24", "providerName": "顺丰速运", "providerLogo": "{baseUrl}/static/express/sf.svg", "providerTel": "95338"},
    {"providerId": "25", "providerName": "申通快递", "providerLogo": "{baseUrl}/static/express/sto.svg", "providerTel": "95543"}]},
  {"letter": "Y", "list": [
    {"providerId": "33", "providerName": "圆通速递", "providerLogo": "{baseUrl}/static/express/yto.svg", "providerTel": "95554"}]},
  {"letter": "S", "list": [
    {"providerId": 26, "providerName": "速尔快递", "providerTel": "400-882-2168"}]}
])");

class CompanyListTest : public ListScreenTest {
 protected:
  kuaidiListViewController* openList(const QString& strTag, const QString& strOrderTag) {
    auto* list = new kuaidiListViewController();
    list->setStrTag(strTag);
    list->setStrOrderTag(strOrderTag);
    return open(list);
  }
};

TEST_F(CompanyListTest, EachOpenerGetsItsCompaniesAndItsAnswer) {
  struct Case {
    QString strTag, strOrderTag;
    std::string request;
    const char* posted;  // nullptr: a write screen is pushed instead
  };
  // "1"/"1" asks 1022 and posts the detail notification. "1" with no order tag asks 1022 and opens
  // a write screen. No tags, or "2"/"1", asks 1016 and posts the info notification.
  const std::vector<Case> cases = {
      {"1", "1", "1022", "postExpressDetail"},
      {"1", QString(), "1022", nullptr},
      {QString(), QString(), "1016", "postExpressInfo"},
      {"2", "1", "1016", "postExpressInfo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request + " " + c.strTag.toStdString() + "/" + c.strOrderTag.toStdString());
    // Listens for both names; each of the two records must hold exactly the one notification
    // posted.
    Heard heard{"postExpressDetail", "postExpressInfo"};
    const std::size_t before = service.operations().size();
    auto* list = openList(c.strTag, c.strOrderTag);
    // Opening sends exactly one request, carrying only the business type, and shows the progress
    // indicator until it is answered.
    ASSERT_EQ(service.operations().size(), before + 1);
    EXPECT_EQ(service.operations().back(), (Json{{"businessType", c.request}}));
    EXPECT_TRUE(hudShowing(list));
    service.answer(c.request, Reply::success(kSections));
    EXPECT_FALSE(hudShowing(list));

    // Section 1, row 0 is the only company under Y.
    list->tableView()->tapRowAtIndexPath({1, 0});
    runPendingEvents();
    if (c.posted) {
      EXPECT_EQ(top(), opener);  // closed before the answer went out
      // The logo placeholder arrives replaced by the service base.
      const Json carried{{"name", "圆通速递"}, {"id", "33"}, {"tel", "95554"}, {"image", "http://127.0.0.1:1/static/express/yto.svg"}};
      for (const auto* got : {&heard.byFirst, &heard.bySecond}) {
        ASSERT_EQ(got->size(), 1u);
        EXPECT_EQ(got->front().name, c.posted);
        EXPECT_EQ(got->front().userInfo, carried);
        EXPECT_TRUE(got->front().object.is_null());
      }
    } else {
      auto* write = qobject_cast<WriteKuaiViewController*>(top());
      ASSERT_TRUE(write);
      EXPECT_EQ(write->expressId(), "33");
      EXPECT_EQ(write->expressName(), "圆通速递");
      EXPECT_TRUE(heard.byFirst.empty());
      EXPECT_EQ(nav->viewControllers().size(), 3u);  // the list stays below the new write screen
    }
    // Back to the root, so each case opens from the same stack.
    nav->popToRootViewController(false);
    runPendingEvents();
  }
}

TEST_F(CompanyListTest, LettersMakeSectionsAndTheIndexFindsTheFirstOfThem) {
  auto* list = openList(QString(), QString());
  service.answer("1016", Reply::success(kSections));
  platform::TableView* table = list->tableView();
  // Letters are kept in reply order with duplicates, and the table's index shows the same titles.
  EXPECT_EQ(list->dataSource(), QStringList({"S", "Y", "S"}));
  EXPECT_EQ(table->sectionIndexTitles(), list->dataSource());
  EXPECT_EQ(table->numberOfSections(), 3);
  EXPECT_EQ(table->numberOfRowsInSection(0), 2);
  // A 30-high header and 80-high rows put row 1 of section 0 at 30 + 80 = 110.
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), QRectF(0, 110, table->width(), 80));
  auto* header = table->headerViewForSection(0);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->height(), 30);
  EXPECT_EQ(header->findChild<QLabel*>()->text(), "S");

  auto* cell = static_cast<KuaidiListTableViewCell*>(table->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->labName()->text(), "顺丰速运");
  EXPECT_EQ(cell->labTel()->text(), "95338");
  EXPECT_EQ(list->arrData()[2].list[0].providerId, "26");  // a number read as its text

  // The first section with a matching letter is returned, so "S" at position 2 finds 0; an unknown
  // letter also finds 0.
  EXPECT_EQ(list->sectionForSectionIndexTitle(*table, "S", 2), 0);
  EXPECT_EQ(list->sectionForSectionIndexTitle(*table, "Q", 0), 0);
  table->setContentOffset(QPointF(0, 0));
  // Touching index 1 scrolls to that header, capped at the furthest the table can scroll.
  table->touchSectionIndex(1);
  EXPECT_EQ(table->contentOffset().y(), std::min(table->rectForHeaderInSection(1).y(), table->maximumContentOffset().y()));
}

TEST_F(CompanyListTest, BackLandsOnTheRootDroppingTheOpener) {
  // A screen between the root and the list; back removes it as well.
  nav->pushViewController(new BaseViewController(), false);
  auto* list = openList("1", "1");
  ASSERT_EQ(nav->viewControllers().size(), 3u);
  list->itemBackClick();
  runPendingEvents();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(CompanyListTest, MalformedRepliesAndADeadNetworkLeaveAnEmptyOrPartialList) {
  struct Case {
    const char* name;
    std::function<void()> reply;
    std::vector<std::size_t> rowsPerSection;
  };
  const std::vector<Case> cases = {
      {"text payload", [&] { service.answer("1016", Reply::success(Json("S,Y"))); }, {}},
      {"object payload", [&] { service.answer("1016", Reply::success(Json{{"letter", "S"}})); }, {}},
      {"no data", [&] { service.answer("1016", Reply::success()); }, {}},
      {"odd sections",
       [&] {
         // The bare number is skipped as a section and "x" is dropped as a row. A text list yields
         // a section with no rows, and missing letters become "#".
         service.answer("1016", Reply::success(Json::parse(R"([7, {"list": [{"providerName": "宅急送"}, "x"]},
                                                                {"letter": null, "list": "none"}])")));
       },
       {1, 0}},
      {"service refuses", [&] { service.answer("1016", Reply::failure("系统繁忙")); }, {}},
      {"not JSON", [&] { service.answerRaw("1016", "<html>502</html>"); }, {}},
      {"dead network", [&] { service.failNetwork("1016"); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* list = openList(QString(), QString());
    c.reply();
    // Every outcome, failures included, hides the progress indicator.
    EXPECT_FALSE(hudShowing(list));
    ASSERT_EQ(list->tableView()->numberOfSections(), static_cast<int>(c.rowsPerSection.size()));
    for (std::size_t s = 0; s < c.rowsPerSection.size(); ++s)
      EXPECT_EQ(list->tableView()->numberOfRowsInSection(static_cast<int>(s)), static_cast<int>(c.rowsPerSection[s]));
    if (!c.rowsPerSection.empty()) {
      EXPECT_EQ(list->dataSource(), QStringList({"#", "#"}));
      Heard heard{"postExpressInfo"};
      list->tableView()->tapRowAtIndexPath({0, 0});
      ASSERT_EQ(heard.byFirst.size(), 1u);
      // Fields the row lacks are carried as empty strings.
      EXPECT_EQ(heard.byFirst[0].userInfo, (Json{{"name", "宅急送"}, {"id", ""}, {"tel", ""}, {"image", ""}}));
    }
    nav->popToRootViewController(false);
    runPendingEvents();
  }
  EXPECT_EQ(alerts.shown.size(), 3u);  // the service's refusal, the unreadable reply, the network
}

TEST_F(CompanyListTest, SelectionIsClearedWhenTheListShowsAgain) {
  auto* list = openList("1", QString());
  service.answer("1022", Reply::success(kSections));
  platform::touch::tap(list->tableView()->cellForRowAtIndexPath({0, 1}));
  EXPECT_TRUE(list->tableView()->indexPathForSelectedRow());
  // The tap leaves a selected row, and after the pop no row is selected.
  nav->popViewController(false);
  runPendingEvents();
  EXPECT_FALSE(list->tableView()->indexPathForSelectedRow());
}

}  // namespace

namespace {

TEST(CompanyListSortLetter, LogsTheSamplesGroupedByPinyinFirstLetter) {
  testsupport::LogCapture log;
  // Each returned line is a letter followed by its sample names, "#" first, and every line is also
  // written to the log.
  const QStringList lines = kuaidiListViewController::sortLetter();
  EXPECT_EQ(lines.first(), "#: 123, Apple");
  EXPECT_TRUE(lines.contains("S: 申通快递, 顺丰速运"));
  EXPECT_TRUE(lines.contains("Z: 中通快递, 宅急送"));
  EXPECT_TRUE(lines.contains("D: DHL, 德邦快递"));
  for (const QString& line : lines) EXPECT_TRUE(log.contains(line)) << line.toStdString();
}

}  // namespace
