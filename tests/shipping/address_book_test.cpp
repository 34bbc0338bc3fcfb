/*
 * Tests the address book screen by pushing it over the opener and letting ScriptedTransport hold
 * every request until a test answers it, either from the sample address book through serve() or
 * with pages built by address() and addressPage(). The sample book sits on a TemporaryStore, so a
 * deletion it serves can be checked in sample.addresses(). The tests cover the exact keys of the
 * list request, paging and the footer text, the two tabs picked by the segment control, the choose
 * modes that post the tapped record and close, delete confirmation, search, the empty view,
 * ellipsis on long text and failed replies.
 */
#include "ListScreenTest.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/SegmentedControl.h"
#include "platform/SyntheticTouch.h"
#include "platform/ViewProperties.h"
#include "shipping/AddressMangerTableViewCell.h"
#include "shipping/AddAddressViewController.h"
#include "shipping/AddressMangerViewController.h"
#include "support/devservice/SampleShipping.h"
#include "support/devservice/TemporaryStore.h"

#include <QLabel>
#include <QLineEdit>

using namespace liststest;

namespace {

// The phone number ends in id % 10, so id 7 gives "13800138007"; id goes out as a string while
// IsDefault stays a number.
Json address(int id, const char* name, int isDefault = 0) {
  return Json{{"id", std::to_string(id)}, {"name", name},       {"mobileNo", "1380013800" + std::to_string(id % 10)},
              {"province", "广东省"},     {"municipal", "深圳市"}, {"county", "南山区"},
              {"detail", "科技园8栋"},    {"IsDefault", isDefault}, {"createDate", "2026-11-20 10:30:00"}};
}

// pageIndex and pageTotal are Json so a test can send numbers, strings, null or junk and see how
// the counter copes.
Json addressPage(Json pageIndex, Json pageTotal, std::vector<Json> rows) {
  return Json{{"pageIndex", pageIndex}, {"list", Json(rows)}, {"pageTotal", pageTotal}};
}

class AddressBookTest : public ListScreenTest {
 protected:
  // The order tag and the recipient-only lock are set before the push, because the push itself
  // sends the first list request.
  AddressMangerViewController* openBook(const QString& orderTag = QString(), bool onlyRight = false) {
    auto* b = new AddressMangerViewController();
    b->setOrderTag(orderTag);
    if (onlyRight) b->changeForOnlyRight();
    return book = open(b);
  }
  // Lets the sample address book answer everything asked so far.
  void serve() { service.answerAll(sample.handler()); }
  // Drags the table down by dy from (100, 100); a pull of 110 is enough to start a refresh from
  // the header.
  void pull(double dy) {
    platform::PanGestureRecognizer* pan = book->tableView()->panGestureRecognizer();
    ASSERT_TRUE(pan->simulateBegin(QPointF(100, 100)));
    pan->simulateChange(QPointF(0, dy));
    pan->simulateEnd(QPointF(0, dy));
  }
  // Going 9 points past the furthest offset is what starts a load-more request.
  void scrollToEnd() {
    PullToRefreshTableView* t = book->tableView();
    t->setContentOffset(QPointF(0, t->maximumContentOffset().y() + 9));
  }
  int rows() const { return book->tableView()->numberOfRowsInSection(0); }
  QString footer() const { return book->tableView()->footerView()->stateLabel()->text(); }

  // Declared before sample, which is built from world.store(); members are built in declaration
  // order.
  devservice::TemporaryStore world;
  devservice::SampleShipping sample{world.store()};
  AddressMangerViewController* book = nullptr;
};

// Pushing alone sends one list request and shows the HUD, which stays until the reply has been
// served.
TEST_F(AddressBookTest, FirstAppearanceAsksForPageOneOfOwnAddresses) {
  openBook();
  const Json expected{{"businessType", "1024"}, {"memberId", "10086"}, {"searchType", "0"},
                      {"search", ""},           {"pageIndex", "1"},    {"roleType", "1"}};
  ASSERT_EQ(service.operations().size(), 1u);
  EXPECT_EQ(json::dump(service.operations()[0]), json::dump(expected));  // keys in this order
  EXPECT_TRUE(hudShowing(book));
  serve();
  EXPECT_FALSE(hudShowing(book));
  EXPECT_EQ(rows(), 3);
  EXPECT_EQ(book->sexSegment()->selectedSegmentIndex(), 0);
  EXPECT_EQ(book->sexSegment()->size(), QSize(160, 30));

  // label3 joins province, municipal and county with single spaces; only the first sample row
  // carries the default mark.
  auto* cell = static_cast<AddressMangerTableViewCell*>(book->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->label1()->text(), "张小明");
  EXPECT_EQ(cell->label2()->text(), "13800138000");
  EXPECT_EQ(cell->label3()->text(), "广东省 深圳市 南山区");
  EXPECT_FALSE(cell->isDefaultIV()->isHidden());
  EXPECT_TRUE(static_cast<AddressMangerTableViewCell*>(book->tableView()->cellForRowAtIndexPath({0, 1}))->isDefaultIV()->isHidden());
  EXPECT_EQ(book->tableView()->rectForRowAtIndexPath({0, 0}).height(), 130);
}

TEST_F(AddressBookTest, RecipientsPageThroughUntilAllAreLoadedAndRefreshFromPageOne) {
  openBook();
  serve();
  book->sexSegment()->touchSegment(1);  // an empty tab asks at once
  EXPECT_EQ(service.operations().back()["roleType"], "2");
  serve();
  EXPECT_EQ(rows(), 10);
  EXPECT_EQ(footer(), "上拖加载更多");

  // Each entry is the pageIndex expected next, the total rows after serving it and the footer
  // text; the sample's recipients give 10 + 10 + 6 = 26 rows, so only page 3 turns the footer to
  // its all-loaded text.
  const std::vector<std::tuple<const char*, int, const char*>> pages = {
      {"2", 20, "上拖加载更多"}, {"3", 26, "已加载全部数据"}};
  for (const auto& [pageIndex, total, footerText] : pages) {
    scrollToEnd();
    EXPECT_EQ(service.operations().back()["pageIndex"], pageIndex);
    serve();
    EXPECT_EQ(rows(), total);
    EXPECT_EQ(footer(), footerText);
    // rightPage follows the last page the recipients tab received.
    EXPECT_EQ(book->rightPage(), std::stoll(pageIndex));
  }
  const std::size_t asked = service.operations().size();
  scrollToEnd();
  EXPECT_EQ(service.operations().size(), asked);  // all loaded: nothing more

  // Back at the top first, so the drag counts as a pull-to-refresh and not as a scroll.
  book->tableView()->setContentOffset(QPointF(0, 0));
  pull(110);
  EXPECT_EQ(service.operations().back()["pageIndex"], "1");
  EXPECT_EQ(book->tableView()->headerView()->stateLabel()->text(), "正在刷新..");
  serve();
  EXPECT_EQ(rows(), 10);
  EXPECT_EQ(footer(), "上拖加载更多");
  // After the refresh the table sits at the top again, and the rows start over from page 1.
  EXPECT_EQ(book->tableView()->contentOffset().y(), 0);
}

// The book counts as complete only when the returned pageIndex and pageTotal name the same page,
// whether each comes as a number or a string: page 1 of "2" stays open, "1" of 1 completes. A
// null, non-numeric or zero total never completes.
TEST_F(AddressBookTest, CompleteExactlyWhenTheCounterReachesPageTotal) {
  openBook();
  serve();
  struct Case {
    Json pageIndex, pageTotal;
    bool complete;
  };
  const std::vector<Case> cases = {
      {1, "2", false}, {"1", 1, true}, {1, nullptr, false}, {1, "x", false}, {1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(json::dump(c.pageTotal));
    // Every case starts a new request and answers it by hand instead of through the sample.
    book->startRequest();
    service.answer("1024", Reply::success(addressPage(c.pageIndex, c.pageTotal, {address(1, "王芳")})));
    EXPECT_EQ(book->leftFinish(), c.complete);
    EXPECT_EQ(footer(), c.complete ? "已加载全部数据" : "上拖加载更多");
  }
}

// With order tag "1" and the recipient lock, a tap posts postOrderAddress; with order tag "2",
// either tab posts postOrderInfo. Both observers must hear it exactly once, and the book must then
// pop back to the opener.
TEST_F(AddressBookTest, ChooseModesAnswerEveryObserverWithTheRecordAndClose) {
  struct Case {
    const char* orderTag;
    bool onlyRight;
    int tab;
    const char* posted;
  };
  const std::vector<Case> cases = {{"1", true, 1, "postOrderAddress"}, {"2", false, 0, "postOrderInfo"},
                                   {"2", false, 1, "postOrderInfo"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.posted) + " tab " + std::to_string(c.tab));
    // A fresh Heard for each case, so its counts start at zero.
    Heard heard{"postOrderAddress", "postOrderInfo"};
    openBook(c.orderTag, c.onlyRight);
    serve();
    if (c.onlyRight) {
      EXPECT_EQ(book->sexSegment()->selectedSegmentIndex(), 1);
      EXPECT_FALSE(platform::isUserInteractionEnabled(book->sexSegment()));
      // While locked, touching the own-address segment leaves the type at 2.
      book->sexSegment()->touchSegment(0);
      EXPECT_EQ(book->type(), 2);
    } else {
      EXPECT_TRUE(platform::isUserInteractionEnabled(book->sexSegment()));
      book->sexSegment()->touchSegment(c.tab);
      serve();
    }
    // The record is taken before the tap, from whichever tab's array is showing.
    const Json record = (c.tab == 0 ? book->data1Array() : book->data2Array()).at(1).dic();
    platform::touch::tap(book->tableView()->cellForRowAtIndexPath({0, 1}));
    for (const auto* got : {&heard.byFirst, &heard.bySecond}) {
      ASSERT_EQ(got->size(), 1u);
      EXPECT_EQ(got->front().name, c.posted);
      EXPECT_EQ(got->front().userInfo, record);  // the record as received, createDate and all
    }
    // Delivers the posted and deferred-delete events, so the pop has finished before top() is
    // read.
    runPendingEvents();
    EXPECT_EQ(top(), opener);
  }
}

// In manage mode a tapped row opens the form in edit mode with that row's record and the tab's
// type. Coming back to the book reloads page 1, and the add button opens an empty form for the
// current tab.
TEST_F(AddressBookTest, ManageModeEditsATappedEntryAndAddsForTheCurrentTab) {
  openBook();
  serve();
  book->tableView()->tapRowAtIndexPath({0, 2});
  auto* form = qobject_cast<AddAddressViewController*>(top());
  ASSERT_TRUE(form);
  EXPECT_EQ(form->type(), 1);
  EXPECT_TRUE(form->isEdit());
  EXPECT_EQ(form->dataDic(), book->data1Array()[2].dic());

  nav->popViewController(false);  // back from the form: addressPage 1 again
  EXPECT_EQ(service.operations().back()["pageIndex"], "1");
  serve();
  book->sexSegment()->touchSegment(1);
  serve();
  book->addAddressClick();
  form = qobject_cast<AddAddressViewController*>(top());
  ASSERT_TRUE(form);
  EXPECT_EQ(form->type(), 2);
  EXPECT_FALSE(form->isEdit());
}

// Each case is tab, row count and whether the add button should be hidden. Only the own-address
// tab hides it, and only three own rows are shown hiding it; five recipients leave it visible.
TEST_F(AddressBookTest, TheAddButtonHidesAtThreeOwnAddresses) {
  openBook();
  const std::vector<std::tuple<int, std::size_t, bool>> cases = {
      {1, 3, true}, {1, 2, false}, {1, 0, false}, {2, 5, false}};
  for (const auto& [tab, count, hidden] : cases) {
    SCOPED_TRACE(std::to_string(tab) + "/" + std::to_string(count));
    // type() is 1 or 2, while the segment index is one less.
    if (book->type() != tab) book->sexSegment()->touchSegment(tab - 1);
    book->startRequest();
    std::vector<Json> list;
    for (std::size_t i = 0; i < count; ++i) list.push_back(address(static_cast<int>(i), "王芳"));
    // Answers every waiting list request with the same page; the loop stops when answer() finds
    // nothing left to answer.
    while (service.answer("1024", Reply::success(addressPage(1, 1, list)))) {
    }
    EXPECT_EQ(book->addAddressBtn()->isHidden(), hidden);
    EXPECT_EQ(book->tableView()->isHidden(), count == 0);  // an empty first addressPage shows the empty view
    EXPECT_EQ(book->emptyView()->isHidden(), count != 0);
  }
}

// The first tap cancels the alert and sends nothing; the second confirms it. Only then does one
// deletion request go out, with its keys in this order. Serving it also answers the reload that
// follows, which leaves two own rows and brings the add button back.
TEST_F(AddressBookTest, DeleteAsksThenRemovesAndReloads) {
  openBook();
  serve();
  ASSERT_TRUE(book->addAddressBtn()->isHidden());
  auto* cell = static_cast<AddressMangerTableViewCell*>(book->tableView()->cellForRowAtIndexPath({0, 1}));
  const std::string id = cell->dataDic().id();

  for (int button : {0, 1}) {
    platform::touch::tap(cell->delBtn());
    auto shown = platform::AlertView::visibleAlerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->title(), "提示");
    EXPECT_EQ(shown[0]->message(), "是否删除");
    EXPECT_EQ(shown[0]->buttonTitleAtIndex(0), "取消");
    EXPECT_EQ(shown[0]->buttonTitleAtIndex(1), "确定");
    shown[0]->tapButton(button);
  }
  ASSERT_EQ(service.operations("1026").size(), 1u);
  EXPECT_EQ(json::dump(service.operations("1026")[0]),
            json::dump(Json{{"businessType", "1026"}, {"memberId", "10086"}, {"addressId", id}, {"roleType", "1"}}));
  EXPECT_TRUE(hudShowing(book));
  serve();  // the deletion, then the list it asks for again
  EXPECT_EQ(service.operations("1024").size(), 2u);
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(sample.addresses("1").size(), 2u);
  EXPECT_FALSE(book->addAddressBtn()->isHidden());
}

// Non-empty text goes out with searchType "1"; empty text goes out with "0" and an empty search,
// bringing back all 10 recipients.
TEST_F(AddressBookTest, SearchSendsTheTextOnlyWhenThereIsSome) {
  openBook();
  serve();
  book->sexSegment()->touchSegment(1);
  serve();
  for (const auto& [text, type, hits] : std::vector<std::tuple<QString, const char*, int>>{
           {"王芳", "1", 1}, {"1361", "1", 1}, {"", "0", 10}}) {
    book->searchTF()->setText(text);
    EXPECT_TRUE(book->textFieldShouldReturn(book->searchTF()));
    EXPECT_EQ(service.operations().back()["searchType"], type);
    EXPECT_EQ(service.operations().back()["search"], text.toStdString());
    serve();
    EXPECT_EQ(rows(), hits);
  }
}

// The note in the empty view depends on the search text: an empty reply to a search shows the
// no-match note, while an empty reply with no search text shows the empty-book note.
TEST_F(AddressBookTest, ASearchWithoutHitsSaysNothingMatchedAndOnlyAnEmptyBookSaysItIsEmpty) {
  openBook();
  serve();
  ASSERT_EQ(rows(), 3);
  // Reads the first QLabel found in the empty view.
  auto note = [&] { return book->emptyView()->findChild<QLabel*>()->text(); };
  struct Case {
    QString search;
    Json reply;  // null: the sample book answers
    bool listShown;
    QString note;
  };
  const Case cases[] = {
      {"无此人", Json(), false, "没有找到匹配的地址"},
      {"13800138000", Json(), true, ""},
      {"", addressPage(1, 1, {}), false, "还没有地址，点下方按钮新增一个吧"},
      {"王", addressPage(1, 1, {}), false, "没有找到匹配的地址"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search.toStdString());
    book->searchTF()->setText(c.search);
    book->textFieldShouldReturn(book->searchTF());
    if (c.reply.is_null()) {
      serve();
    } else {
      ASSERT_TRUE(service.answer("1024", Reply::success(c.reply)));
    }
    EXPECT_EQ(!book->tableView()->isHidden(), c.listShown);
    EXPECT_EQ(book->emptyView()->isHidden(), c.listShown);
    if (!c.listShown) {
      EXPECT_EQ(note(), c.note);
    }
  }
}

// Name, region and detail labels must each be cut with an ellipsis and still fit their content
// width.
TEST_F(AddressBookTest, LongNamesAndAddressesEndInAnEllipsis) {
  openBook();
  Json longOne = address(1, "欧阳娜娜娜娜娜娜娜娜娜娜娜娜娜娜娜娜");
  longOne["province"] = "新疆维吾尔自治区";
  longOne["municipal"] = "克孜勒苏柯尔克孜自治州";
  longOne["county"] = "阿合奇县哈拉奇乡哈拉布拉克村委会";
  longOne["detail"] = "科技园南区高新南七道数字技术园B3栋7楼701室前台转交给王芳收";
  // Nothing is served, so this hand-built page answers the request sent when the book opened.
  ASSERT_TRUE(service.answer("1024", Reply::success(addressPage(1, 1, {longOne}))));
  auto* cell = static_cast<AddressMangerTableViewCell*>(book->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  for (QLabel* label : {cell->label1(), cell->label3(), cell->label4()}) {
    auto* shown = dynamic_cast<platform::Label*>(label);
    ASSERT_NE(shown, nullptr);
    SCOPED_TRACE(label->text().toStdString());
    EXPECT_TRUE(shown->shownText().endsWith(QStringLiteral("…")));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown->shownText()), label->contentsRect().width());
  }
}

// Switching tabs before the first reply leaves two list requests waiting. The first reply still
// fills the own-address array, so the recipients tab shows no rows until its own reply arrives.
TEST_F(AddressBookTest, AReplyFillsTheTabThatAskedForIt) {
  openBook();
  book->sexSegment()->touchSegment(1);  // before the own addresses arrived
  ASSERT_EQ(service.pendingCount("1024"), 2u);
  service.answer("1024", Reply::success(addressPage(1, 1, {address(1, "张小明")})));
  EXPECT_EQ(book->data1Array().size(), 1u);
  EXPECT_TRUE(book->data2Array().empty());
  EXPECT_EQ(rows(), 0);
  service.answer("1024", Reply::success(addressPage(1, 1, {address(7, "王芳"), address(8, "刘洋")})));
  EXPECT_EQ(rows(), 2);
}

// A refusal, a network failure, a non-object payload and rows that are not records must each hide
// the HUD and leave the three rows already loaded.
TEST_F(AddressBookTest, FailuresKeepTheRowsAndNeverCrash) {
  openBook();
  serve();
  const std::vector<std::pair<const char*, std::function<void()>>> failures = {
      {"refused", [&] { service.answer("1024", Reply::failure("登录已过期")); }},
      {"dead network", [&] { service.failNetwork("1024"); }},
      {"text payload", [&] { service.answer("1024", Reply::success(Json("oops"))); }},
      {"odd rows", [&] { service.answer("1024", Reply::success(Json{{"pageIndex", 2}, {"list", {1, "x", nullptr}}})); }},
  };
  for (const auto& [name, fail] : failures) {
    SCOPED_TRACE(name);
    book->startRequest();
    fail();
    EXPECT_FALSE(hudShowing(book));
  }
  EXPECT_EQ(rows(), 3);
  // A deletion whose network fails must hide its HUD too, and leave nothing waiting.
  book->deleteAddress("999", 1);
  service.failNetwork("1026");
  EXPECT_FALSE(hudShowing(book));
  EXPECT_EQ(service.pendingCount(), 0u);
}

}  // namespace
