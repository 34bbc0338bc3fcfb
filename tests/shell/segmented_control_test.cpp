/*
 * Checks a segmented control of four tabs through its public calls and through taps. The fixture
 * adds the four titles in SetUp and then sets a Listener as the delegate, so each test starts with
 * tab 0 selected and nothing heard. The checks cover the layout each tab gets, which index changes
 * reach the delegate, and where the underline moves.
 */
#include "ShellTestSupport.h"
#include "platform/Button.h"
#include "platform/SyntheticTouch.h"
#include "platform/ViewProperties.h"
#include "shell/ZNPUISegmentedControl.h"

using namespace shelltest;

namespace {

// Keeps every index the delegate is told, in order, so a test can compare the whole list at once.
struct Listener : ZNPUISegmentedControlDelegate {
  void uisegumentSelectionChange(qint64 index) override { heard.push_back(index); }
  std::vector<qint64> heard;
};

class SegmentedControlTest : public ShellTest {
 protected:
  void SetUp() override {
    control.AddSegumentArray({"待取件", "运送中", "已签收", "已失效"});
    control.setDelegate(&listener);
  }
  ZNPUISegmentedControl control{QRect(0, 64, 320, 60)};
  Listener listener;
};

TEST_F(SegmentedControlTest, FourTabsShareTheWidthAboveATwoPointUnderline) {
  // The control was given a height of 60 but comes out 40 high.
  EXPECT_EQ(control.geometry(), QRect(0, 64, 320, 40));
  ASSERT_EQ(control.ButtonArray().size(), 4u);
  // 320 points split four ways gives 80 per tab, so tab i starts at 80·i. Each tab is 38 high,
  // which leaves 2 points at the bottom for the underline.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(control.ButtonArray()[i]->geometry(), QRect(80 * i, 0, 80, 38));
  EXPECT_EQ(platform::frame(control.buttonDown()), QRect(0, 38, 80, 2));
  EXPECT_TRUE(control.ButtonArray()[0]->isSelected());
  EXPECT_EQ(control.ButtonArray()[2]->title(), "已签收");
}

TEST_F(SegmentedControlTest, OnlyAChangeOfIndexMovesTheUnderlineAndTellsTheDelegate) {
  const std::vector<std::pair<qint64, std::vector<qint64>>> steps = {
      {0, {}}, {2, {2}}, {2, {2}}, {1, {2, 1}}, {9, {2, 1}}, {-1, {2, 1}}};
  for (const auto& [index, heard] : steps) {
    SCOPED_TRACE(index);
    control.selectTheSegument(index);
    EXPECT_EQ(listener.heard, heard);
  }
  // After the out-of-range calls, the selection is still the last valid one.
  EXPECT_EQ(control.selectSeugment(), 1);
  EXPECT_EQ(platform::frame(control.buttonDown()), QRect(80, 38, 80, 2));
  EXPECT_FALSE(control.ButtonArray()[2]->isSelected());
  EXPECT_TRUE(control.ButtonArray()[1]->isSelected());
}

TEST_F(SegmentedControlTest, TappingTheSelectedTabSendsNothing) {
  platform::touch::tap(control.ButtonArray()[0]);
  EXPECT_TRUE(listener.heard.empty());
  // Tapping a different tab tells the delegate and moves the underline to that tab's x, which is
  // 80·3 = 240.
  platform::touch::tap(control.ButtonArray()[3]);
  EXPECT_EQ(listener.heard, std::vector<qint64>({3}));
  EXPECT_EQ(platform::frame(control.buttonDown()), QRect(240, 38, 80, 2));
}

}  // namespace
