/*
 * Tests for the first-run guide: four pages side by side in a paged scroll view, a page control
 * that follows the scroll offset, and two buttons that close it. The fixture resets the home
 * directory and puts the guide in a window. A FakeApplicationDelegate counts chooseVC calls, which
 * is how closing shows. Closing is read back through chooseCount and the kSeenKey preference.
 */
#include "ShellTestSupport.h"
#include "platform/Button.h"
#include "platform/PageControl.h"
#include "platform/UserDefaults.h"
#include "shell/GuideViewController.h"
#include "support/TestHome.h"

using namespace shelltest;

namespace {

class GuideViewControllerTest : public ShellTest {
 protected:
  // Resetting the home first leaves no kSeenKey from an earlier test, which the skip test asserts.
  void SetUp() override {
    testsupport::resetHome();
    window.setRootViewController(guide);
  }
  FakeApplicationDelegate delegate;
  platform::Window window;
  GuideViewController* guide = new GuideViewController();
};

TEST_F(GuideViewControllerTest, LaysFourPagesSideBySideAndStartsOnTheFirst) {
  // Each page is 375 wide, so four pages give a content width of 1500.
  EXPECT_EQ(guide->scrollView()->contentSize(), QSizeF(4 * 375, 0));
  EXPECT_TRUE(guide->scrollView()->isPagingEnabled());
  const QWidget* pages[] = {guide->view1(), guide->view2(), guide->view3(), guide->view4()};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pages[i]->geometry(), QRect(i * 375, 0, 375, 667)) << "page " << i + 1;
    EXPECT_EQ(pages[i]->parentWidget(), guide->scrollView()->contentView());
  }
  EXPECT_EQ(guide->page()->numberOfPages(), 4);
  EXPECT_EQ(guide->page()->currentPage(), 0);
}

struct OffsetCase {
  double offset;
  int page;
};

class GuidePageMarks : public GuideViewControllerTest, public ::testing::WithParamInterface<OffsetCase> {};

// The page is offset / 375 rounded half up and clamped to 0..3. For example, 187.5 gives 0.5 and
// page 1, 562.4 gives 1.4997 and page 1, 1600 clamps to 3 and -300 clamps to 0.
TEST_P(GuidePageMarks, PageChangesOnceHalfAPageIsPassed) {
  guide->scrollView()->setContentOffset(QPointF(GetParam().offset, 0));
  EXPECT_EQ(guide->page()->currentPage(), GetParam().page);
  EXPECT_EQ(delegate.chooseCount, 0) << "scrolling never closes the guide";
}

INSTANTIATE_TEST_SUITE_P(HalfPages, GuidePageMarks,
                         ::testing::Values(OffsetCase{0, 0}, OffsetCase{187, 0}, OffsetCase{187.5, 1},
                                           OffsetCase{562.4, 1}, OffsetCase{562.5, 2}, OffsetCase{937.4, 2},
                                           OffsetCase{937.5, 3}, OffsetCase{1125, 3}, OffsetCase{1600, 3},
                                           OffsetCase{-300, 0}));

TEST_F(GuideViewControllerTest, SkipMarksTheGuideSeenAndAsksForTheRootScreenAgain) {
  auto& defaults = platform::UserDefaults::standard();
  ASSERT_FALSE(defaults.contains(GuideViewController::kSeenKey));
  guide->scrollView()->setContentOffset(QPointF(375, 0));  // any page

  guide->tiaoguoBtn()->click();
  EXPECT_EQ(delegate.chooseCount, 1);
  // Re-reads the stored preferences, so the check sees what was written and not only what is held
  // in memory.
  defaults.reload();  // as the next launch reads it
  EXPECT_EQ(defaults.stringForKey(GuideViewController::kSeenKey), std::optional<std::string>(""));
}

TEST_F(GuideViewControllerTest, StartButtonOnTheLastPageClosesTheGuideToo) {
  EXPECT_EQ(guide->startButton()->parentWidget(), guide->view4());
  guide->startButton()->click();
  EXPECT_EQ(delegate.chooseCount, 1);
  EXPECT_TRUE(platform::UserDefaults::standard().contains(GuideViewController::kSeenKey));
}

TEST_F(GuideViewControllerTest, SkipWithoutAnApplicationDelegateOnlyStoresThePreference) {
  // With no delegate, the click must still store the key without calling chooseVC. The fake is put
  // back afterwards so the fixture ends as it began.
  ApplicationDelegate::setShared(nullptr);
  guide->tiaoguoBtn()->click();
  EXPECT_TRUE(platform::UserDefaults::standard().contains(GuideViewController::kSeenKey));
  ApplicationDelegate::setShared(&delegate);
}

}  // namespace
