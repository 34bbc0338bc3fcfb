/*
 * Tests the list chooser hosted as a child of the opener screen, with a recording delegate that
 * logs each row tap, confirm and cancel. The tests check the order of those calls, the check mark
 * on the tapped row, the kept index across new data, and that the chooser never hides itself.
 * Owner reads the mark from the cell's icon at the moment clickList runs, which shows whether the
 * delegate is told before the row is marked.
 */
#include "ListScreenTest.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/SyntheticTouch.h"
#include "shipping/ListDemoTableViewCell.h"
#include "shipping/ListDemoViewController.h"

#include <QLabel>

using namespace liststest;

namespace {

// An owner that records the calls and, like the write screen, hides the
// chooser as soon as a row is tapped.
class Owner : public ListDemoViewDelegate {
 public:
  explicit Owner(ListDemoViewController& c) : chooser(c) {}
  void clickList(qint64 row) override {
    // Records whether the mark is already visible when the delegate hears of the tap.
    calls.push_back("list " + std::to_string(row) + (checkShown(row) ? " checked" : ""));
    if (hideOnTap) chooser.view()->hide();
  }
  void clickYes(qint64 index) override { calls.push_back("yes " + std::to_string(index)); }
  void clickNo() override { calls.push_back("no"); }
  bool checkShown(qint64 row) const {
    // A row with no laid-out cell counts as unmarked.
    auto* cell = static_cast<ListDemoTableViewCell*>(chooser.tableView()->cellForRowAtIndexPath({0, static_cast<int>(row)}));
    return cell && !cell->imageIcon()->isHidden();
  }
  ListDemoViewController& chooser;
  std::vector<std::string> calls;
  bool hideOnTap = false;
};

class ChoiceListTest : public ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    // Attached as a child with its view filling the opener, so its rows are laid out and can be
    // tapped.
    opener->addChildViewController(chooser);
    chooser->view()->setParent(opener->view());
    chooser->view()->setGeometry(opener->view()->rect());
    chooser->setDelegate(&owner);
  }
  ListDemoViewController* chooser = new ListDemoViewController();
  // Declared after chooser, so the member order builds the chooser before Owner takes a reference
  // to it.
  Owner owner{*chooser};
};

TEST_F(ChoiceListTest, ReportsTheRowBeforeMarkingItAndConfirmsTheLastOne) {
  chooser->view()->show();
  chooser->setData({});
  EXPECT_EQ(chooser->tableView()->numberOfRowsInSection(0), 0);
  // Confirming with no row tapped reports index 0.
  platform::touch::tap(chooser->yesButton());
  chooser->setData({"文件", "数码产品", "生鲜", "衣物"});
  ASSERT_EQ(chooser->tableView()->numberOfRowsInSection(0), 4);
  EXPECT_EQ(chooser->tableView()->rectForRowAtIndexPath({0, 3}).height(), 44);
  EXPECT_FALSE(owner.checkShown(0));

  platform::touch::tap(chooser->tableView()->cellForRowAtIndexPath({0, 2}));
  EXPECT_TRUE(owner.checkShown(2));
  EXPECT_EQ(chooser->index(), 2);
  // New data keeps index 2, so the confirm that follows reports 2.
  chooser->setData({"1kg以内", "1-3kg", "3-5kg"});  // the last tap is kept
  platform::touch::tap(chooser->yesButton());
  platform::touch::tap(chooser->noButton());
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"yes 0", "list 2", "yes 2", "no"}));
  EXPECT_TRUE(chooser->view()->isVisible());  // the chooser never hides itself
}

TEST_F(ChoiceListTest, AnOwnerThatHidesOnTapNeverShowsTheMark) {
  owner.hideOnTap = true;
  chooser->setData({"文件", "数码产品"});
  chooser->view()->show();
  chooser->tableView()->tapRowAtIndexPath({0, 1});
  EXPECT_EQ(owner.calls, std::vector<std::string>{"list 1"});
  // Hidden inside clickList, so the mark was never seen; the cells still exist and keep their
  // titles.
  EXPECT_FALSE(chooser->view()->isVisible());
  auto* cell = static_cast<ListDemoTableViewCell*>(chooser->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->labTitle()->text(), "文件");
}

}  // namespace
