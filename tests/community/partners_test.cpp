// The partners list: pages appended and a first page starting afresh, the
// table told when the last page is in, hidden while empty, replies of the
// wrong shape ignored; each row's count and membership look; inviting more.
#include "CommunityTestSupport.h"
#include "community/CommunityLinks.h"
#include "community/FriendsTableViewCell.h"
#include "community/FriendsViewController.h"
#include "community/NewShareViewController.h"
#include "platform/Button.h"

#include <QLabel>

using namespace communitytest;

namespace {

// ruddyTotal may be text, a number or null. Passing nullopt for isVL leaves the IsVL key out
// altogether, while Json(nullptr) keeps the key with a null value.
Json partner(const std::string& name, Json ruddyTotal = "0", std::optional<Json> isVL = Json("2")) {
  Json row{{"ImgUrl", "http://127.0.0.1:8080/static/avatar-small.jpeg"}, {"MemberName", name}, {"RuddyTotal", ruddyTotal}};
  if (isVL) row["IsVL"] = *isVL;
  return row;
}

// pageIndex goes out as text and pageTotal as a number, with the rows under "list".
Json page(int index, int total, std::vector<Json> rows) {
  return Json{{"pageIndex", std::to_string(index)}, {"pageTotal", total}, {"list", Json(std::move(rows))}};
}

class PartnersTest : public CommunityScreenTest {
 protected:
  // Opens the screen through the partners link; the cast relies on that link building a
  // FriendsViewController.
  FriendsViewController* openPartners() { return static_cast<FriendsViewController*>(open(links::partners())); }
  static std::vector<std::string> names(const FriendsViewController* screen) {
    std::vector<std::string> out;
    for (const Json& row : screen->dataArray()) out.push_back(json::stringValue(row, "MemberName"));
    return out;
  }
  // True once the table's footer reports that every page is in.
  static bool allLoaded(const FriendsViewController* screen) {
    return screen->tableView()->footerView()->currentState() == StateView::kAllLoaded;
  }
};

TEST_F(PartnersTest, PagesAppendUntilTheLastAndAFirstPageStartsAfresh) {
  FriendsViewController* screen = openPartners();
  EXPECT_EQ(json::dump(service.operations("1038").back()), R"({"businessType":"1038","memberId":"1001","pageIndex":"1"})");
  EXPECT_TRUE(hudShowing(screen));
  // Page 1 of 2 takes the overlay away and shows the table, while the footer still expects more.
  service.answer("1038", Reply::success(page(1, 2, {partner("周杰"), partner("李娜")})));
  EXPECT_FALSE(hudShowing(screen));
  EXPECT_FALSE(screen->tableView()->isHidden());
  EXPECT_FALSE(allLoaded(screen));

  screen->pullUpEvent();
  EXPECT_EQ(json::stringValue(service.operations("1038").back(), "pageIndex"), "2");
  EXPECT_TRUE(hudShowing(screen)) << "every page shows the overlay";
  // Page 2 of 2 appends its row, and the footer switches to all loaded.
  service.answer("1038", Reply::success(page(2, 2, {partner("王磊")})));
  EXPECT_EQ(names(screen), (std::vector<std::string>{"周杰", "李娜", "王磊"}));
  EXPECT_TRUE(allLoaded(screen));

  // Replies of another shape change no rows; a failure only hides the overlay.
  screen->pullUpEvent();
  // A bare array and a "list" that is not an array are both success replies of the wrong shape.
  // The network failure that follows checks that the overlay still goes away.
  service.answer("1038", Reply::success(Json::array({partner("x")})));
  screen->pullUpEvent();
  service.answer("1038", Reply::success(Json{{"pageIndex", "4"}, {"list", "none"}}));
  screen->pullUpEvent();
  service.failNetwork("1038");
  EXPECT_EQ(names(screen).size(), 3u);
  EXPECT_FALSE(hudShowing(screen));

  // Pull-down asks for page 1 again, and an empty page 1 clears the rows and swaps the table for
  // the empty view.
  screen->pullDownEvent();
  EXPECT_EQ(json::stringValue(service.operations("1038").back(), "pageIndex"), "1");
  service.answer("1038", Reply::success(page(1, 1, {})));
  EXPECT_TRUE(names(screen).empty());
  EXPECT_TRUE(screen->tableView()->isHidden()) << "no partner: the screen behind the list shows";
  EXPECT_FALSE(screen->emptyView()->isHidden());
}

TEST_F(PartnersTest, RowsShowTheirCountAndMembershipLook) {
  struct Case {
    Json row;
    const char* count;
    bool notMember;
  };
  // One cell is reused for every case, so each load has to reset the count and the look left by
  // the previous row.
  FriendsTableViewCell cell(QStringLiteral("cell"));
  // The count is used as sent, whether text or number. A null count, a missing count or a row that
  // is not an object gives 0. The not-member look comes only from IsVL "1" or the number 1; "2",
  // null or no IsVL at all keep the member look.
  for (const Case& c : {Case{partner("a", "3"), "3个小伙伴", false}, Case{partner("b", 5), "5个小伙伴", false},
                        Case{partner("c", nullptr), "0个小伙伴", false},
                        Case{Json{{"MemberName", "d"}, {"IsVL", "1"}}, "0个小伙伴", true},
                        Case{partner("e", "1", Json(1)), "1个小伙伴", true},
                        Case{partner("f", "1", std::nullopt), "1个小伙伴", false},
                        Case{partner("g", "1", Json(nullptr)), "1个小伙伴", false}, Case{Json("not a row"), "0个小伙伴", false}}) {
    SCOPED_TRACE(c.row.dump());
    cell.loadDataWithDic(c.row);
    EXPECT_EQ(cell.numberLabel()->text(), QString::fromUtf8(c.count));
    EXPECT_EQ(cell.showsNotMember(), c.notMember);
    // The not-member look shows as the grey #c1c1c1 in the label's style sheet.
    EXPECT_EQ(cell.huiyuanLabel()->styleSheet().contains(QStringLiteral("#c1c1c1")), c.notMember);
  }
}

TEST_F(PartnersTest, InviteMoreOpensShareToEarn) {
  FriendsViewController* screen = openPartners();
  service.answer("1038", Reply::success(page(1, 1, {partner("周杰")})));
  screen->inviteButton()->click();
  auto* share = qobject_cast<NewShareViewController*>(top());
  ASSERT_NE(share, nullptr);
  // The share-to-earn screen reached from the invite button reports notPush as false.
  EXPECT_FALSE(share->notPush());
}

}  // namespace
