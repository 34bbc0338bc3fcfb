// The message centre's badges and entries, the three message lists (pages,
// the empty view, what a tap marks read and opens) and the reward pop-up.
#include "MessageListSupport.h"
#include "community/ChatViewController.h"
#include "community/MessageCenterViewController.h"
#include "community/OrderMessageListViewController.h"
#include "community/PaymentOfMessageTableViewCell.h"
#include "community/PaymentOfMessageViewController.h"
#include "community/RewardInfoView.h"
#include "community/NewShareWayView.h"
#include "community/SysMessageListViewController.h"
#include "community/SysMessageTableViewCell.h"
#include "money/BillDetailViewController.h"
#include "outside/FakeClients.h"
#include "platform/Button.h"
#include "shell/VLWebViewController.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/ListScreenTest.h"
#include "shipping/TrackTableViewCell.h"

#include <QLabel>

using namespace liststest;
using namespace messagelists;

namespace {

// Its openList runs pending events after opening a screen, so anything the new screen has queued
// has run before a test looks at the requests it sent.
class MessageScreens : public ListScreenTest {
 protected:
  template <typename Screen>
  Screen* openList() {
    auto* list = open(new Screen());
    runPendingEvents();
    return list;
  }
  outside::ScopedFakeClients fakes;
};

// The cases trace the badge rule: the text "3" and the number 2 show a badge, while "0", "abc" and
// a missing key hide it.
TEST_F(MessageScreens, CentreShowsEachCountAsSentOnEveryAppearance) {
  auto* centre = open(new MessageCenterViewController());
  struct Case {
    const char* counts;
    bool order, system, bill;
  };
  const std::vector<Case> cases = {
      {R"({"orderMsgtotal":"3","systemMsgtotal":"0"})", true, false, false},
      {R"({"orderMsgtotal":"abc","systemMsgtotal":"12","transctionMsgtotal":2})", false, true, true},
      {R"({})", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    // Every appearance sends the count request again, and the assert checks its body each round,
    // with the fixture's member id.
    centre->viewWillAppear(false);
    ASSERT_EQ(service.operations("1018").back().dump(), R"({"businessType":"1018","memberId":"10086"})");
    service.answer("1018", Reply::success(*json::parse(c.counts)));
    EXPECT_EQ(centre->orderNumLabel()->isVisibleTo(centre->view()), c.order);
    EXPECT_EQ(centre->sysNumLabel()->isVisibleTo(centre->view()), c.system);
    EXPECT_EQ(centre->paymentNum()->isVisibleTo(centre->view()), c.bill);
  }
  EXPECT_EQ(centre->sysNumLabel()->text(), "12") << "a hidden badge keeps its text";
  // A failed reply after the empty case leaves the order badge hidden; the failure does not show
  // it.
  centre->viewWillAppear(false);
  service.answer("1018", Reply::failure("系统繁忙"));
  EXPECT_FALSE(centre->orderNumLabel()->isVisibleTo(centre->view()));
}

TEST_F(MessageScreens, CentreEntriesOpenTheListsAndTheChatEvenWhenTheChatLoginFails) {
  auto* centre = open(new MessageCenterViewController());
  // The chat entry reads its login from the user info, so the chat credentials are set here before
  // any entry is clicked.
  NetWork::getNetWork().setUserInfoDic(Json{{"memberId", "10086"}, {"hx_userId", "hx1"}, {"hx_userPwd", "pw"}});
  const std::vector<std::string> opened = {"OrderMessageListViewController", "SysMessageListViewController",
                                           "PaymentOfMessageViewController"};
  // Entries 0 to 2 each push one list, and popping after each click keeps the centre on top for
  // the next one.
  for (int i = 0; i < 3; ++i) {
    centre->entry(i)->click();
    EXPECT_EQ(top()->metaObject()->className(), opened[i]);
    nav->popViewController(false);
  }
  // The queued error is the next login reply of the fake chat client, yet the chat screen is still
  // pushed.
  fakes.im.loginReplies.push_back(outside::Error{500, "down"});
  centre->entry(3)->click();
  EXPECT_TRUE(dynamic_cast<ChatViewController*>(top()));
}

TEST_F(MessageScreens, ListsPageAndShowTheEmptyViewForAnEmptyFirstPage) {
  auto* list = openList<SysMessageListViewController>();
  EXPECT_EQ(service.operations("1020").back().dump(), R"({"businessType":"1020","memberId":"10086","pageIndex":"1"})");
  const Json a{{"title", "A"}, {"msgId", "1"}}, b{{"title", "B"}, {"msgId", "2"}};
  // A first page that reports two pages in all lets pullUpEvent go on to ask for page 2.
  service.answer("1020", Reply::success(page(1, 2, {a})));
  list->pullUpEvent();
  EXPECT_EQ(service.operations("1020").back()["pageIndex"], "2");
  service.answer("1020", Reply::success(page(2, 2, {b})));
  EXPECT_EQ(list->dataArray().size(), 2u) << "page 2 appends";
  // Pull-down goes back to page 1, and its reply replaces the two rows with one instead of
  // appending to them.
  list->pullDownEvent();
  service.answer("1020", Reply::success(page(1, 2, {b})));
  ASSERT_EQ(list->dataArray().size(), 1u) << "page 1 replaces";
  EXPECT_FALSE(list->scrollNo()->isVisibleTo(list->view()));

  auto* bills = openList<PaymentOfMessageViewController>();
  // The bill list keeps its overlay up until its first reply arrives, even when that reply turns
  // out to be empty.
  EXPECT_TRUE(hudShowing(bills));
  service.answer("1061", Reply::success(page(1, 0, {})));
  EXPECT_FALSE(hudShowing(bills));
  EXPECT_TRUE(bills->scrollNo()->isVisibleTo(bills->view()));
  EXPECT_FALSE(bills->tableView()->isVisibleTo(bills->view()));
  EXPECT_EQ(bills->labTa()->text(), "暂无数据");
}

TEST_F(MessageScreens, ATapMarksTheMessageReadAndOpensWhatItIsAbout) {
  struct Case {
    std::function<MessageListViewController*()> open;
    const char* code;
    Json row;
    const char* readMark;
    const char* screen;
    const char* flag;
  };
  // Each case gives the list to open, the code its page is answered on, one row, the exact
  // read-mark request, the screen a tap pushes and the key of the row's read flag. msgType runs 1,
  // 2, 3 for parcels, system messages and bills.
  const std::vector<Case> cases = {
      {[this] { return openList<OrderMessageListViewController>(); }, "1019",
       Json{{"IsRead", "0"}, {"id", "88"}, {"orderId", "O1"}, {"postname", "张小明"}},
       R"({"businessType":"1021","memberId":"10086","msgType":"1","msgId":"88"})", "DetailOrderViewController",
       "IsRead"},
      {[this] { return openList<SysMessageListViewController>(); }, "1020",
       Json{{"isNew", "0"}, {"id", "9"}, {"msgId", "5"}, {"title", "活动"}, {"webUrl", "http://127.0.0.1:9/p"}},
       R"({"businessType":"1021","memberId":"10086","msgType":"2","msgId":"5"})", "VLWebViewController", "isNew"},
      {[this] { return openList<PaymentOfMessageViewController>(); }, "1061",
       Json{{"isread", "1"}, {"id", "7"}, {"orderType", "2"}, {"orderId", "B1"}},
       R"({"businessType":"1021","memberId":"10086","msgType":"3","msgId":"7"})", "BillDetailViewController",
       "isread"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    MessageListViewController* list = c.open();
    service.answer(c.code, Reply::success(page(1, 1, {c.row})));
    // Before the tap, isUnread must agree with the row's flag being exactly "0".
    EXPECT_EQ(list->isUnread(list->dataArray()[0]), json::stringValue(c.row, c.flag) == "0");
    tap(list, 0);
    ASSERT_EQ(service.operations("1021").back().dump(), c.readMark);
    EXPECT_EQ(top()->metaObject()->className(), std::string(c.screen)) << "opened without waiting for the reply";
    service.answer("1021", Reply::success());
    // Only the success reply to the read mark rewrites the row's flag to "1".
    EXPECT_EQ(list->dataArray()[0][c.flag], "1");
    EXPECT_FALSE(list->isUnread(list->dataArray()[0]));
    if (auto* detail = dynamic_cast<DetailOrderViewController*>(top())) {
      EXPECT_EQ(detail->orderId(), "O1");
      EXPECT_EQ(detail->isList(), "1");
    }
    if (auto* page = dynamic_cast<VLWebViewController*>(top())) {
      EXPECT_EQ(page->titleString(), "活动");
      EXPECT_EQ(page->webViewURLString(), "http://127.0.0.1:9/p");
    }
    // The bill's orderType reaches the detail screen as tradeType.
    if (auto* bill = dynamic_cast<BillDetailViewController*>(top()))
      EXPECT_EQ(bill->baseDic(), (Json{{"tradeType", "2"}, {"orderId", "B1"}}));
    // Popping to the root and running events clears each case's screens before the next list
    // opens.
    nav->popToRootViewController(false);
    runPendingEvents();
  }
}

TEST_F(MessageScreens, AFlagIsReadByItsIntegerValueWhatEverItHolds) {
  // A flag is unread when its integer value is 0. "abc", "" and " 0 " all read as 0, as does
  // "0.9", while "1abc" reads as 1 and "2" is read. A missing key and an array are never unread.
  const struct {
    Json flag;  // null: the key is missing
    bool unread;
  } cases[] = {{"0", true},  {0, true},     {"abc", true}, {"", true},  {" 0 ", true}, {"0.9", true},
               {"1", false}, {1, false},    {"2", false},  {"1abc", false}, {nullptr, false},
               {Json::array(), false}};
  auto* parcels = openList<OrderMessageListViewController>();
  auto* system = openList<SysMessageListViewController>();
  for (const auto& c : cases) {
    SCOPED_TRACE(json::dump(c.flag));
    Json parcel{{"id", "1"}}, note{{"msgId", "1"}};
    // One value feeds both keys, so both lists and both kinds of cell are checked against the same
    // rule. In the null case both keys are left out.
    if (!c.flag.is_null()) parcel["IsRead"] = note["isNew"] = c.flag;
    EXPECT_EQ(parcels->isUnread(parcel), c.unread);
    EXPECT_EQ(system->isUnread(note), c.unread);
    // The red marks on the cells must follow the same rule as isUnread on the lists.
    TrackTableViewCell track(QStringLiteral("cell"));
    track.loadMessageDataWithDic(parcel);
    EXPECT_EQ(!track.redIV()->isHidden(), c.unread);
    SysMessageTableViewCell cell;
    cell.loadDataWithDic(note);
    EXPECT_EQ(!cell.redView()->isHidden(), c.unread);
  }
}

TEST_F(MessageScreens, ATapOnARowWithoutAnIdMarksThatRowOnly) {
  auto* list = openList<SysMessageListViewController>();
  // Rows a and b have no msgId. Tapping b must flip b alone, not every row that lacks the id.
  const Json a{{"isNew", "0"}, {"title", "A"}}, b{{"isNew", "0"}, {"title", "B"}}, c{{"isNew", "0"}, {"msgId", "3"}};
  service.answer("1020", Reply::success(page(1, 1, {a, b, c})));
  tap(list, 1);
  service.answer("1021", Reply::success());
  EXPECT_TRUE(list->isUnread(list->dataArray()[0]));
  EXPECT_FALSE(list->isUnread(list->dataArray()[1]));
  EXPECT_TRUE(list->isUnread(list->dataArray()[2]));
  nav->popToRootViewController(false);
  runPendingEvents();
}

TEST_F(MessageScreens, AnUnreadBillOpensTheRewardAndOnceReadItsDetail) {
  auto* bills = openList<PaymentOfMessageViewController>();
  const Json row{{"id", "7"}, {"orderType", "1"}, {"orderId", "B7"}, {"expensesName", "邀请奖励"}, {"amount", "5"},
                 {"title", "邀请奖励到账"}};
  // The first row has no isread key, and tapping it opens the reward. For bills, then, a missing
  // flag counts as unread, unlike the parcel and system flags above.
  service.answer("1061", Reply::success(page(1, 1, {row, Json{{"id", "8"}, {"isread", 1}}})));
  EXPECT_TRUE(bills->isUnread(bills->dataArray()[1])) << "only the text 1 counts as read";
  tap(bills, 0);
  RewardInfoView* reward = bills->rewardView();
  ASSERT_TRUE(reward);
  EXPECT_EQ(top(), bills);
  EXPECT_EQ(reward->label1()->text(), "邀请奖励");
  EXPECT_EQ(reward->label2()->text(), "5元");
  EXPECT_EQ(reward->strTag(), "1");
  // The pop-up covers the whole list view.
  EXPECT_EQ(reward->geometry(), bills->view()->rect());

  // Sharing swaps the pop-up's big view for a share panel that carries the tapped row and the
  // pop-up's tag. The panel adds no second dimming layer.
  reward->shareButton()->click();
  EXPECT_FALSE(reward->bigView()->isVisibleTo(reward));
  EXPECT_TRUE(reward->dimming()->isVisibleTo(reward)) << "dimmed once, by the pop-up";
  auto* panel = dynamic_cast<NewShareWayView*>(reward->sharePanel());
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->dataDic(), row);
  EXPECT_EQ(panel->strTag(), "1");
  panel->closeButton()->click();
  runPendingEvents();
  EXPECT_FALSE(bills->rewardView()) << "closing the panel closes the pop-up";

  tap(bills, 0);  // before the read mark arrives: still unread
  ASSERT_TRUE(bills->rewardView());
  bills->rewardView()->closeButton()->click();
  runPendingEvents();
  // The success answers one of the two pending read marks. That alone makes the row read, and the
  // later failure does not undo it, so the next tap opens the bill detail.
  service.answer("1021", Reply::success());
  service.answer("1021", Reply::failure("系统繁忙"));
  tap(bills, 0);
  auto* detail = dynamic_cast<BillDetailViewController*>(top());
  ASSERT_TRUE(detail);
  // orderType 1 becomes tradeType 1 on the detail screen.
  EXPECT_EQ(detail->baseDic(), (Json{{"tradeType", "1"}, {"orderId", "B7"}}));
}

}  // namespace
