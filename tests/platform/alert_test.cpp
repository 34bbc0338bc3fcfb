#include "UiTestSupport.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/SyntheticTouch.h"
#include "platform/Window.h"
#include "platform/WindowAlertPresenter.h"
#include "support/RealTimings.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace platform;

namespace {

class AlertTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto* a : AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
    for (auto* s : ActionSheet::visibleSheets()) s->dismissWithClickedButtonIndex(0, false);
    uitest::runPendingEvents();
  }
  ScopedInstantAnimations instant;
  Window window;
};

struct RecordingAlertDelegate : QObject, AlertViewDelegate {
  void clickedButtonAtIndex(AlertView& alert, int index) override { clicks.emplace_back(alert.tag(), index); }
  std::vector<std::pair<int, int>> clicks;
};

TEST_F(AlertTest, ShownInTheWindowReadableAndTappableWithoutBlocking) {
  RecordingAlertDelegate delegate;
  auto* alert = new AlertView("更新", "有新的版本更新，是否前往更新？", &delegate, "关闭", {"更新"});
  alert->setTag(1100);
  alert->show();  // returns at once: nothing waits for the member

  auto visible = AlertView::visibleAlerts();
  ASSERT_EQ(visible.size(), 1u);
  EXPECT_EQ(visible[0]->title(), "更新");
  EXPECT_EQ(visible[0]->message(), "有新的版本更新，是否前往更新？");
  EXPECT_EQ(visible[0]->numberOfButtons(), 2);
  EXPECT_EQ(visible[0]->buttonTitleAtIndex(0), "关闭");
  EXPECT_EQ(visible[0]->cancelButtonIndex(), 0);
  EXPECT_EQ(visible[0]->buttonTitleAtIndex(1), "更新");
  EXPECT_EQ(alert->widget()->parentWidget(), &window);
  EXPECT_EQ(window.overlays().last(), alert->widget());

  QPointer<AlertView> guard = alert;
  touch::tap(alert->buttonWidget(1));  // a real tap on the drawn button
  EXPECT_EQ(delegate.clicks, (std::vector<std::pair<int, int>>{{1100, 1}}));
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
  uitest::runPendingEvents();
  EXPECT_FALSE(guard);
}

TEST_F(AlertTest, ProgrammaticDismissTellsNoOneAndADeadDelegateIsSkipped) {
  auto* delegate = new RecordingAlertDelegate();
  auto* alert = new AlertView("提示", "价格只能输入数字", delegate, "确定");
  int callbacks = 0;
  alert->setOnButton([&](int) { ++callbacks; });
  alert->show();
  alert->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(delegate->clicks.empty());

  auto* second = new AlertView("提示", "m", delegate, "确定");
  second->show();
  delete delegate;  // the screen went away while its alert showed
  second->tapButton(0);
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(AlertTest, WithoutACancelButtonTheOthersStartAtZero) {
  AlertView alert("支付结果", "支付结果：成功！", nullptr, "", {"OK"});
  EXPECT_EQ(alert.cancelButtonIndex(), -1);
  EXPECT_EQ(alert.buttonTitleAtIndex(0), "OK");
  EXPECT_EQ(alert.buttonTitleAtIndex(5), "");
  alert.tapButton(0);  // not shown: nothing happens
}

TEST_F(AlertTest, WindowPresenterShowsRequestsWithCancelFirst) {
  WindowAlertPresenter presenter;
  ScopedAlertPresenter scoped(presenter);
  int tapped = -1;
  AlertPresenter::instance().present(AlertRequest{"提示", "您有一条订单消息", {"关闭", "去看看"}, 7,
                                                  [&](int i) { tapped = i; }});
  showTipAlert("网络错误");
  auto visible = AlertView::visibleAlerts();
  ASSERT_EQ(visible.size(), 2u);
  EXPECT_EQ(visible[0]->tag(), 7);
  EXPECT_EQ(visible[0]->cancelButtonIndex(), 0);
  EXPECT_EQ(visible[1]->message(), "网络错误");
  EXPECT_EQ(visible[1]->buttonTitleAtIndex(0), "确定");
  visible[0]->tapButton(1);
  EXPECT_EQ(tapped, 1);
}

TEST_F(AlertTest, AnAlertIdenticalToOneShowingIsNotStackedAndItsTapReachesEveryCaller) {
  WindowAlertPresenter presenter;
  ScopedAlertPresenter scoped(presenter);
  // Each request that failed while the service was down asks for the same alert.
  for (int i = 0; i < 8; ++i) showTipAlert("网络错误");
  ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);

  std::vector<int> taps;
  for (int caller = 1; caller <= 2; ++caller)
    AlertPresenter::instance().present(AlertRequest{"提示", "登录已过期", {"取消", "登录"}, 3,
                                                    [&taps, caller](int i) { taps.push_back(caller * 10 + i); }});
  struct Different {
    const char* name;
    AlertRequest request;
  };
  const Different different[] = {
      {"another message", {"提示", "服务器错误", {"确定"}, 0, nullptr}},
      {"another title", {"错误", "网络错误", {"确定"}, 0, nullptr}},
      {"other buttons", {"提示", "网络错误", {"取消", "重试"}, 0, nullptr}},
      {"another tag", {"提示", "网络错误", {"确定"}, 9, nullptr}},
  };
  for (const Different& d : different) AlertPresenter::instance().present(d.request);
  auto visible = AlertView::visibleAlerts();
  ASSERT_EQ(visible.size(), 6u) << "one each: the network alert, the login alert and the four that differ";
  EXPECT_EQ(visible[1]->message(), "登录已过期");
  visible[1]->tapButton(1);
  EXPECT_EQ(taps, (std::vector<int>{11, 21}));

  // Once closed, the same alert shows again for the next failure.
  visible[0]->tapButton(0);
  EXPECT_EQ(AlertView::visibleAlerts().size(), 4u);
  showTipAlert("网络错误");
  EXPECT_EQ(AlertView::visibleAlerts().size(), 5u);
}

TEST_F(AlertTest, ActionSheetIndexesDestructiveOthersThenCancel) {
  struct Delegate : ActionSheetDelegate {
    void clickedButtonAtIndex(ActionSheet& s, int i) override { picked.emplace_back(s.tag(), i); }
    std::vector<std::pair<int, int>> picked;
  } delegate;
  auto* sheet = new ActionSheet("", &delegate, "取消", "", {"拍照", "从相册选择"});
  sheet->setTag(10086);
  EXPECT_EQ(sheet->cancelButtonIndex(), 2);
  EXPECT_EQ(sheet->destructiveButtonIndex(), -1);
  sheet->showInView(&window);
  ASSERT_EQ(ActionSheet::visibleSheets().size(), 1u);
  // A tap on the dimmed area is the cancel button.
  touch::tap(sheet->widget(), QPoint(187, 100));
  EXPECT_EQ(delegate.picked, (std::vector<std::pair<int, int>>{{10086, 2}}));

  ActionSheet withDestructive("选择", nullptr, "取消", "删除", {"男", "女"});
  EXPECT_EQ(withDestructive.destructiveButtonIndex(), 0);
  EXPECT_EQ(withDestructive.buttonTitleAtIndex(1), "男");
  EXPECT_EQ(withDestructive.cancelButtonIndex(), 3);
}

// A double tap on what opens a sheet: the second tap lands on the dimmed
// layer while the sheet fades in, and is no choice to close it. Once the
// sheet is in, a tap there is the cancel button.
TEST_F(AlertTest, ATapOnTheDimmedLayerWhileTheSheetFadesInClosesNothing) {
  testsupport::RealTimings realTimings;
  struct Delegate : ActionSheetDelegate {
    void clickedButtonAtIndex(ActionSheet&, int i) override { picked.push_back(i); }
    std::vector<int> picked;
  } delegate;
  window.resize(375, 667);
  window.show();
  auto* sheet = new ActionSheet("", &delegate, "取消", "", {"拍照", "从相册选择"});
  sheet->showInView(&window);
  // Straight away: the fade is still running however busy the machine is.
  touch::tap(sheet->widget(), QPoint(187, 100));
  EXPECT_TRUE(delegate.picked.empty());
  ASSERT_EQ(ActionSheet::visibleSheets().size(), 1u);
  testsupport::letTimePass(400);
  touch::tap(sheet->widget(), QPoint(187, 100));
  EXPECT_EQ(delegate.picked, std::vector<int>{2});
  testsupport::letTimePass(400);
  EXPECT_TRUE(ActionSheet::visibleSheets().empty());
}

}  // namespace
