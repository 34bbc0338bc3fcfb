// What the member does with an order on its detail: the cancel sheet and the
// cancellation, the waybill number and the remark, calling the company, the
// two first-use guides; and how the detail lays out what the service sends.
#include "ListScreenTest.h"
#include "SampleOrder.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ModalLayer.h"
#include "platform/NavigationItem.h"
#include "platform/UserDefaults.h"
#include "platform/WindowAlertPresenter.h"
#include "money/PayListViewController.h"
#include "money/TipPayViewController.h"
#include "shipping/CancelOrderViewController.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/KuaidiDetalTableViewCell.h"
#include "support/Focus.h"
#include "support/RealTimings.h"
#include "support/WaitUntil.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

using namespace liststest;

namespace {

// A telephone number and a waybill number are always present, so tests of dialling and of the
// waybill field start from known values.
Json order(const std::string& status) {
  Json o = sampleOrder(status);
  o["providerTel"] = "95338";
  o["expressNum"] = "SF1";
  return o;
}

class OrderActionsTest : public ListScreenTest {
 protected:
  // The detail screen showing order o, opened from the list or not.
  DetailOrderViewController* openDetailShowing(const Json& o, bool fromList, const QString& isPay = QString()) {
    auto* detail = new DetailOrderViewController();
    detail->setOrderId(QStringLiteral("VL0042"));
    if (fromList) detail->setIsList(QStringLiteral("1"));
    detail->setIsPay(isPay);
    open(detail);
    // Opening sends one 1030 request; answering it with o is what fills the screen.
    service.answer("1030", Reply::success(o));
    detail->clickGuide();  // out of the way of what a test looks at
    return detail;
  }
  // Always opened as if from the list.
  DetailOrderViewController* openDetail(const std::string& status, const QString& isPay = QString()) {
    return openDetailShowing(order(status), true, isPay);
  }
  // An order that has no waybill number yet.
  DetailOrderViewController* openDetailWithoutNumber() {
    Json o = order("1");
    o["expressNum"] = "";
    return openDetailShowing(o, false);
  }
  // The messages of every alert shown so far, in order.
  std::vector<std::string> messages() const { return alerts.messages(); }
  // Reads a guide counter kept in user defaults under the given key.
  static long long count(const char* key) { return platform::UserDefaults::standard().integerForKey(key); }
};

// Counts clickCancel calls and never hides the sheet. The first test relies on that to show that
// hiding is left to the owner.
struct CancelOwner : QObject, CancelListDelegate {
  int calls = 0;
  void clickCancel() override { ++calls; }
};

// clickHide hides the sheet without telling the owner. The cancel button tells the owner once and
// leaves the sheet as it was.
TEST_F(OrderActionsTest, TheCancelSheetDismissesSilentlyAndLeavesHidingToItsOwner) {
  CancelOwner owner;
  CancelOrderViewController sheet;
  sheet.setDelegate(&owner);
  sheet.view()->show();
  sheet.clickHide();
  EXPECT_TRUE(sheet.view()->isHidden());
  EXPECT_EQ(owner.calls, 0);
  sheet.view()->show();
  sheet.cancelButton()->click();
  EXPECT_EQ(owner.calls, 1);
  EXPECT_FALSE(sheet.view()->isHidden()) << "an owner that does not hide it leaves it showing";
}

// The buttons are gone before the 1029 reply arrives. The request carries memberId 10086 with the
// order id, and only its success starts a second 1030.
TEST_F(OrderActionsTest, ConfirmedCancellationHidesTheButtonsAtOnceThenReloads) {
  auto* detail = openDetail("0", QStringLiteral("1"));
  ASSERT_FALSE(detail->btnPay()->isHidden());
  detail->cancleOder();
  ASSERT_FALSE(detail->cancelView()->view()->isHidden());
  detail->cancelView()->cancelButton()->click();
  EXPECT_TRUE(detail->cancelView()->view()->isHidden());
  EXPECT_TRUE(detail->btnRight()->isHidden());
  EXPECT_TRUE(detail->btnPay()->isHidden());
  EXPECT_TRUE(detail->imageIcon()->isHidden());
  EXPECT_EQ(json::dump(service.operations("1029").back()),
            json::dump(Json{{"businessType", "1029"}, {"memberId", "10086"}, {"orderId", "VL0042"}}));
  EXPECT_EQ(service.operations("1030").size(), 1u);

  service.answer("1029", Reply::success());
  EXPECT_EQ(service.operations("1030").size(), 2u);
  // The reload runs with no overlay showing.
  EXPECT_FALSE(hudShowing(detail)) << "the reload runs without a visible overlay";
  service.answer("1030", Reply::success(order("3")));
  EXPECT_TRUE(detail->btnRight()->isHidden());
  EXPECT_TRUE(detail->btnPay()->isHidden());
}

TEST_F(OrderActionsTest, AFailedCancellationKeepsTheButtonsHidden) {
  auto* detail = openDetail("0", QStringLiteral("1"));
  // clickCancel sends 1029 directly, without the sheet.
  detail->clickCancel();
  // A network failure leaves the buttons hidden and starts no reload, so the count of 1030
  // requests stays at 1.
  service.failNetwork("1029");
  EXPECT_FALSE(hudShowing(detail));
  EXPECT_TRUE(detail->btnPay()->isHidden());
  EXPECT_EQ(service.operations("1030").size(), 1u);
}

TEST_F(OrderActionsTest, WaybillNumberWarnsThenRefusesEmptyAndSavesWithoutMember) {
  auto* detail = openDetail("1");
  // Editing is allowed; the warning comes as editing begins.
  EXPECT_TRUE(detail->textFieldShouldBeginEditing(detail->fldNumber()));
  EXPECT_EQ(messages(), (std::vector<std::string>{"为确保正常补贴返现，请准确填写运单号"}));

  detail->fldNumber()->clear();
  // Return with an empty field is answered with a refusal alert and sends no 1064.
  EXPECT_TRUE(detail->textFieldShouldReturn(detail->fldNumber()));
  EXPECT_EQ(messages().back(), "运单号不能为空！");
  EXPECT_TRUE(service.operations("1064").empty());

  detail->fldNumber()->setText(QStringLiteral("SF1402837465512"));
  detail->textFieldShouldReturn(detail->fldNumber());
  // Unlike 1029 and 1032, the 1064 request carries no memberId.
  EXPECT_EQ(json::dump(service.operations("1064").back()),
            json::dump(Json{{"businessType", "1064"}, {"orderId", "VL0042"}, {"expressNum", "SF1402837465512"}}));
  service.answer("1064", Reply::success());
  EXPECT_EQ(messages().back(), "运单号更改成功！");
  EXPECT_EQ(detail->fldNumber()->text(), QStringLiteral("SF1402837465512"));
  EXPECT_FALSE(hudShowing(detail));
}

// Focus that arrives by Tab warns once. Presses in the field that already has focus begin no new
// editing. Focus taken away and brought back by a tap warns a second time, so the count reaches 2.
TEST_F(OrderActionsTest, TheWarningComesOnceWhenEditingStartsHoweverTheFocusArrives) {
  ASSERT_TRUE(testsupport::activate(window));
  auto* detail = openDetail("1");
  detail->fldBackup()->setFocus(Qt::MouseFocusReason);
  detail->fldNumber()->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(messages(), (std::vector<std::string>{"为确保正常补贴返现，请准确填写运单号"})) << "by Tab";
  for (int i = 0; i < 2; ++i) {  // clicks in the field being edited
    // The press is sent straight to the field at (5, 5) in its own coordinates, with the matching
    // global point.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), detail->fldNumber()->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(detail->fldNumber(), &press);
  }
  EXPECT_EQ(messages().size(), 1u) << "clicks begin no new editing";
  detail->fldBackup()->setFocus(Qt::MouseFocusReason);
  testsupport::tapField(detail->fldNumber());
  EXPECT_EQ(messages().size(), 2u) << "by a tap";
}

TEST_F(OrderActionsTest, AnOrderWithoutANumberShowsItAsAPlaceholderThatTypingReplaces) {
  ASSERT_TRUE(testsupport::activate(window));
  DetailOrderViewController* detail = openDetailWithoutNumber();
  // The empty number shows as the placeholder text rather than as text, so typing starts from an
  // empty field.
  EXPECT_EQ(detail->fldNumber()->text(), QString());
  EXPECT_EQ(detail->fldNumber()->placeholderText(), QStringLiteral("暂无"));
  testsupport::tapField(detail->fldNumber());
  testsupport::typeText(QStringLiteral("YT9100"));
  EXPECT_EQ(detail->fldNumber()->text(), QStringLiteral("YT9100"));
  detail->textFieldShouldReturn(detail->fldNumber());
  EXPECT_EQ(json::dump(service.operations("1064").back()),
            json::dump(Json{{"businessType", "1064"}, {"orderId", "VL0042"}, {"expressNum", "YT9100"}}));
}

TEST_F(OrderActionsTest, AnEmptyRemarkIsSentAndTheFieldShowsWhatTheServiceKept) {
  auto* detail = openDetail("2");
  detail->fldBackup()->clear();
  // The empty remark is still sent, as remark "".
  detail->textFieldShouldReturn(detail->fldBackup());
  EXPECT_EQ(json::dump(service.operations("1032").back()),
            json::dump(Json{{"businessType", "1032"}, {"memberId", "10086"}, {"orderId", "VL0042"}, {"remark", ""}}));
  service.answer("1032", Reply::success(Json{{"remark", "已保存"}}));
  // The field takes the remark from the reply, not what was typed, and no alert follows.
  EXPECT_EQ(detail->fldBackup()->text(), QStringLiteral("已保存"));
  EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(OrderActionsTest, OnlyATelephoneNumberFromTheServiceIsDialled) {
  struct Case {
    const char* providerTel;
    bool dialled;
  };
  // Only plain digits, with or without hyphens, lead to a tel: URL. A script URL, a number with
  // extra parameters and an empty value open nothing.
  for (const Case& c : {Case{"95338", true}, Case{"400-811-1111", true}, Case{"javascript:alert(1)", false},
                        Case{"95338&body=x", false}, Case{"", false}}) {
    SCOPED_TRACE(c.providerTel);
    std::vector<QUrl> opened;
    // Resetting before each case clears the opener of the case before, so opened counts only this
    // case's URL.
    platform::Application::shared().resetForTesting();
    // The opener records each URL and reports success without leaving the test.
    platform::Application::shared().setURLOpener([&opened](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
    auto* detail = openDetail("1");
    Json o = order("1");
    o["providerTel"] = c.providerTel;
    detail->displayOrder(o);
    detail->telButton()->click();
    ASSERT_EQ(opened.size(), c.dialled ? 1u : 0u);
    if (c.dialled) EXPECT_EQ(opened[0].toString(), QStringLiteral("tel:") + c.providerTel);
  }
  // Reset once more so later tests do not keep this opener.
  platform::Application::shared().resetForTesting();
}

// Both counters start at 2 in every case. A showing lifts the matching one to 3, and status "3"
// shows no guide and leaves both at 2, a sum of 4. Statuses "1" and "2" share the done guide's
// key.
TEST_F(OrderActionsTest, EachGuideIsShownOnThreeLoadsAndNeverStacks) {
  struct Case {
    std::string status;
    const char* key;  // nullptr: no guide
  };
  for (const Case& c : {Case{"0", DetailOrderViewController::kGuideCountKey},
                        Case{"1", DetailOrderViewController::kDoneGuideCountKey},
                        Case{"2", DetailOrderViewController::kDoneGuideCountKey}, Case{"3", nullptr}}) {
    SCOPED_TRACE(c.status);
    auto& defaults = platform::UserDefaults::standard();
    defaults.setInteger(DetailOrderViewController::kGuideCountKey, 2);
    defaults.setInteger(DetailOrderViewController::kDoneGuideCountKey, 2);
    auto* detail = new DetailOrderViewController();
    open(detail);
    service.answer("1030", Reply::success(order(c.status)));
    EXPECT_EQ(detail->GuideView() != nullptr, c.key != nullptr);
    if (c.key) EXPECT_EQ(count(c.key), 3);
    else EXPECT_EQ(count(DetailOrderViewController::kGuideCountKey) + count(DetailOrderViewController::kDoneGuideCountKey), 4);
    // A second load while the guide still covers the window adds none.
    detail->loadData();
    service.answer("1030", Reply::success(order(c.status)));
    runPendingEvents();
    // The guide widget carries its key as its object name. "none" matches no widget, so the status
    // "3" case expects zero.
    const auto guides = window.findChildren<QWidget*>(QString::fromUtf8(c.key ? c.key : "none"));
    EXPECT_EQ(guides.size(), c.key ? 1 : 0);
    if (c.key) EXPECT_EQ(count(c.key), 3);
    // Dismissing removes the guide, but its deletion needs the event loop to run.
    detail->clickGuideDone();
    runPendingEvents();
    EXPECT_EQ(detail->GuideView(), nullptr);
    // At three, never again.
    detail->loadData();
    service.answer("1030", Reply::success(order(c.status)));
    EXPECT_EQ(detail->GuideView(), nullptr);
    nav->popToRootViewController(false);
  }
}

// The guide covers the whole screen, and its image sits 310 from the right edge at y 252, sized
// 290 × 205; on a 375-wide screen that is x 65. One showing lifts the count to 1.
TEST_F(OrderActionsTest, TheGuideLiesOverTheWholeWindowAtItsFrames) {
  auto* detail = new DetailOrderViewController();
  open(detail);
  service.answer("1030", Reply::success(order("0")));
  ASSERT_NE(detail->GuideView(), nullptr);
  const QRect screen = platform::mainScreenBounds();
  EXPECT_EQ(detail->GuideView()->geometry(), QRect(0, 0, screen.width(), screen.height()));
  EXPECT_EQ(detail->imageFirst()->geometry(), QRect(screen.width() - 310, 252, 290, 205));
  EXPECT_EQ(count(DetailOrderViewController::kGuideCountKey), 1);
}

TEST_F(OrderActionsTest, OnlyTheLatestLoadIsShown) {
  auto* detail = openDetail("0", QStringLiteral("1"));
  // Two more loads leave two requests open after the first reply.
  detail->loadData();
  detail->loadData();
  Json stale = order("2");
  stale["providerName"] = "旧的回复";
  // This reply answers an older load and is dropped: the name and the status "0" stay from the
  // first order.
  service.answer("1030", Reply::success(stale));
  EXPECT_EQ(detail->labName()->text(), QStringLiteral("顺丰速运"));
  EXPECT_EQ(json::stringValue(detail->dicSuccess(), "status"), "0");
  service.answer("1030", Reply::success(order("3")));
  // Only the reply to the latest load replaces the order, and the overlay is gone once it has
  // arrived.
  EXPECT_EQ(json::stringValue(detail->dicSuccess(), "status"), "3");
  EXPECT_FALSE(hudShowing(detail));
}

TEST_F(OrderActionsTest, TheFirstTraceStepIsMarkedAndAccentedOnlyWithMoreSteps) {
  // One step and three steps are compared: the first row always shows the done mark, and its
  // accent view shows only when more steps follow.
  for (const std::size_t steps : {std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE(steps);
    auto* detail = openDetail("1");
    Json o = order("1");
    o["list"] = Json::array();
    for (std::size_t i = 0; i < steps; ++i) o["list"].push_back(Json{{"state", "step"}, {"time", "10:00"}});
    detail->displayOrder(o);
    runPendingEvents();
    // Section 0, row 0: the first trace step.
    auto* first = dynamic_cast<KuaidiDetalTableViewCell*>(detail->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->imageDone()->isHidden());
    EXPECT_EQ(first->viewHidden()->isHidden(), steps == 1);
    nav->popToRootViewController(false);
  }
}

TEST_F(OrderActionsTest, LongAddressesGrowTheirRowsInsteadOfBeingCut) {
  auto* detail = openDetail("1");
  Json o = order("1");
  o["postdetail"] = "科技园南区高新南七道18号深圳市软件产业基地第二期第五栋大楼西侧入口二十三层2301室前台收";
  o["acceptancedetail"] = "张江高科技园区碧波路690号上海浦东软件园三期郭守敬路498号十四号楼东侧三层301室转前台";
  detail->displayOrder(o);
  runPendingEvents();
  const QLabel* sender = detail->labPostAddress();
  const QLabel* recipient = detail->labAddress();
  // Each label is at least as tall as its text needs at its width, so neither address is cut.
  EXPECT_GE(sender->height(), sender->heightForWidth(sender->width()));
  EXPECT_GE(recipient->height(), recipient->heightForWidth(recipient->width()));
  // Two lines minus 2 px allow for rounding, so a single line never passes.
  EXPECT_GT(sender->heightForWidth(sender->width()), 2 * sender->fontMetrics().height() - 2) << "the text takes two lines or more";
  // The recipient's rows begin below the sender's text and its own text ends inside the card.
  EXPECT_GE(detail->labNamePerson()->y(), sender->geometry().bottom());
  // The bottom of the recipient's text stays inside its parent card.
  EXPECT_LE(recipient->geometry().bottom(), recipient->parentWidget()->height());
}

// The detail's pop-ups (its alerts, guides and sheets) own the keyboard while
// they show: keys typed on the window reach nothing under them.
class OrderPopupKeysTest : public OrderActionsTest {
 protected:
  // The window must be active for the simulated keys and the focus changes to reach it.
  void SetUp() override {
    OrderActionsTest::SetUp();
    ASSERT_TRUE(testsupport::activate(window));
  }
  // The messages of the alerts visible at this moment; closed ones drop out.
  static std::vector<QString> showing() {
    std::vector<QString> out;
    for (platform::AlertView* a : platform::AlertView::visibleAlerts()) out.push_back(a->message());
    return out;
  }
  platform::WindowAlertPresenter windowAlerts;
  // Installs the window presenter for each test, so alerts become real widgets in the window that
  // can take keys. Being declared after windowAlerts, it is built from a presenter that already
  // exists.
  platform::ScopedAlertPresenter shownInTheWindow{windowAlerts};
};

TEST_F(OrderPopupKeysTest, KeysTypedUnderTheWaybillWarningSendNothingAndReturnClosesIt) {
  DetailOrderViewController* detail = openDetailWithoutNumber();
  testsupport::tapField(detail->fldNumber());
  ASSERT_EQ(showing(), std::vector<QString>{QStringLiteral("为确保正常补贴返现，请准确填写运单号")});

  // The warning holds the keys, so X9 and Return reach neither the field nor the service.
  testsupport::pressKeys(window, "X9");
  testsupport::pressKey(window, Qt::Key_Return);
  EXPECT_TRUE(service.operations("1064").empty());
  EXPECT_EQ(detail->fldNumber()->text(), QString());
  runPendingEvents();
  // Return closed the warning, and focus going back to the field raises no second warning.
  EXPECT_TRUE(showing().empty()) << "Return closed the warning; the focus coming back warns no more";
  EXPECT_EQ(QApplication::focusWidget(), detail->fldNumber());

  // With the warning gone, the same keys reach the field, and Return sends 1064 with X9.
  testsupport::pressKeys(window, "X9");
  testsupport::pressKey(window, Qt::Key_Return);
  ASSERT_EQ(service.operations("1064").size(), 1u);
  EXPECT_EQ(json::stringValue(service.operations("1064").back(), "expressNum"), "X9");
  service.answer("1064", Reply::success());
  EXPECT_EQ(showing(), std::vector<QString>{QStringLiteral("运单号更改成功！")});
  // Escape closes the success alert.
  testsupport::pressKey(window, Qt::Key_Escape);
  EXPECT_TRUE(showing().empty());
}

// A guide points at its own screen's controls: a screen pushed or presented
// over the detail hides it, keys and all, as it slides in and while it
// stays, and the guide is back once the detail is on top again.
TEST_F(OrderPopupKeysTest, AGuideWaitsUnderAScreenPushedOrPresentedOverItsOwn) {
  // Real timings let the slide animation run in real time, so the test can sample it at 0, 100 and
  // 600 ms.
  testsupport::RealTimings realTimings;
  const struct {
    const char* name;
    std::function<void(DetailOrderViewController*)> cover;
    std::function<void(DetailOrderViewController*)> uncover;
  } cases[] = {
      {"pushed", [this](DetailOrderViewController*) { nav->pushViewController(new BaseViewController(), true); },
       [this](DetailOrderViewController*) { nav->popViewController(true); }},
      {"presented",
       [](DetailOrderViewController* d) { d->presentViewController(new BaseViewController(), true); },
       [this](DetailOrderViewController*) { nav->presentedViewController()->dismissViewController(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts the pending guide's counter at 0, so order "0" shows the guide again.
    platform::UserDefaults::standard().setInteger(DetailOrderViewController::kGuideCountKey, 0);
    auto* detail = new DetailOrderViewController();
    open(detail);
    service.answer("1030", Reply::success(order("0")));
    QPointer<QWidget> guide = detail->GuideView();
    ASSERT_TRUE(guide && guide->isVisible());
    c.cover(detail);
    // At the start, in the middle and after the slide, the guide is hidden and no modal layer is
    // on top, so it takes no keys.
    for (int ms : {0, 100, 600}) {
      testsupport::letTimePass(ms);
      ASSERT_FALSE(guide.isNull());
      EXPECT_FALSE(guide->isVisible()) << ms << " ms";
      EXPECT_EQ(platform::topModalLayer(&window), nullptr) << ms << " ms";
    }
    testsupport::pressKey(window, Qt::Key_Escape);
    EXPECT_FALSE(guide.isNull()) << "keys on the screen over it do not close it";
    c.uncover(detail);
    // The guide reappears only once the detail is on top again; the wait gives up after 5000 ms.
    ASSERT_TRUE(testsupport::waitUntil([&] { return guide && guide->isVisible(); }, 5000));
    service.answer("1030", Reply::success(order("0")));  // the reload of its showing again
    // The same guide object comes back, and the count stays at one showing.
    EXPECT_EQ(detail->GuideView(), guide.data());
    EXPECT_EQ(platform::topModalLayer(&window), guide.data());
    EXPECT_EQ(count(DetailOrderViewController::kGuideCountKey), 1) << "one showing";
    testsupport::pressKey(window, Qt::Key_Escape);
    // The time that passes lets the closed guide's deletion run before QPointer is checked.
    testsupport::letTimePass(50);
    EXPECT_TRUE(guide.isNull());
    nav->popToRootViewController(false);
    // Lets the pop finish before the next case opens its detail.
    testsupport::letTimePass(50);
  }
}

// An alert lies above a guide and hears the keys, whether it was up before
// the guide was laid or came over it; the guide has the keys once it goes.
TEST_F(OrderPopupKeysTest, AnAlertOverAGuideStaysAboveItAndOwnsTheKeys) {
  const struct {
    const char* name;
    bool alertFirst;
  } cases[] = {{"an alert up before the guide is laid", true}, {"an alert coming over the guide", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::UserDefaults::standard().setInteger(DetailOrderViewController::kGuideCountKey, 0);
    auto* detail = new DetailOrderViewController();
    detail->setOrderId(QStringLiteral("VL0042"));
    open(detail);
    // In the first case the alert is already up when the guide is laid; in the second it comes
    // after the reply that lays the guide.
    if (c.alertFirst) platform::showTipAlert("运单号更改成功！");
    service.answer("1030", Reply::success(order("0")));
    if (!c.alertFirst) platform::showTipAlert("运单号更改成功！");
    runPendingEvents();
    QPointer<QWidget> guide = detail->GuideView();
    ASSERT_FALSE(guide.isNull());
    ASSERT_TRUE(guide->isVisible());
    ASSERT_EQ(showing().size(), 1u);
    // The widget under the window's centre belongs to neither the guide nor its children, so the
    // alert is drawn above it.
    QWidget* hit = window.childAt(window.rect().center());
    EXPECT_FALSE(hit == guide || guide->isAncestorOf(hit)) << "the alert is drawn above the guide";
    EXPECT_NE(platform::topModalLayer(&window), guide.data());

    // With the alert on top, Return goes to the alert and never to the guide.
    testsupport::pressKey(window, Qt::Key_Return);  // the alert's 确定
    runPendingEvents();
    EXPECT_TRUE(showing().empty());
    ASSERT_FALSE(guide.isNull()) << "the guide heard nothing of it";
    // Once the alert is gone the guide is the top modal layer, and Escape closes it.
    EXPECT_EQ(platform::topModalLayer(&window), guide.data());
    testsupport::pressKey(window, Qt::Key_Escape);
    runPendingEvents();
    EXPECT_TRUE(guide.isNull());
    nav->popToRootViewController(false);
    runPendingEvents();
  }
}

// For each overlay, Tab focuses no field, while typing and Return change no remark and send
// neither 1032 nor 1029. Escape closes the overlay, and then Tab reaches the fields again.
TEST_F(OrderPopupKeysTest, TabAndTypingUnderTheDetailsOverlaysStayInThemAndEscapeClosesThem) {
  struct Case {
    const char* name;
    std::function<void(DetailOrderViewController*)> show;
    std::function<bool(DetailOrderViewController*)> showing;
  };
  const Case cases[] = {
      {"the pending-order guide", [](DetailOrderViewController*) {},
       [](DetailOrderViewController* d) { return d->GuideView() != nullptr; }},
      {"the question before paying", [](DetailOrderViewController* d) { d->clickPay(); },
       [](DetailOrderViewController* d) { return d->tipPay()->view()->isVisible(); }},
      {"the cancel sheet", [](DetailOrderViewController* d) { d->cancleOder(); },
       [](DetailOrderViewController* d) { return d->cancelView()->view()->isVisible(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::UserDefaults::standard().setInteger("GuideShowCount", 0);
    auto* detail = new DetailOrderViewController();
    detail->setOrderId(QStringLiteral("VL0042"));
    detail->setIsPay(QStringLiteral("1"));
    open(detail);
    service.answer("1030", Reply::success(order("0")));
    // For the sheet and the payment question, the guide that order "0" lays is dismissed first, so
    // only the overlay under test is up.
    if (std::string(c.name) != "the pending-order guide") detail->clickGuide();
    c.show(detail);
    ASSERT_TRUE(c.showing(detail));
    // Kept so the test can show that the typed abc never reached the remark.
    const QString remark = detail->fldBackup()->text();

    for (int i = 0; i < 4; ++i) {
      testsupport::pressKey(window, Qt::Key_Tab);
      EXPECT_EQ(testsupport::focusedField(), nullptr) << "Tab " << i + 1;
    }
    testsupport::pressKeys(window, "abc");
    testsupport::pressKey(window, Qt::Key_Return);
    EXPECT_EQ(detail->fldBackup()->text(), remark);
    EXPECT_TRUE(service.operations("1032").empty());
    EXPECT_TRUE(service.operations("1029").empty()) << "Return cancels no order";

    testsupport::pressKey(window, Qt::Key_Escape);
    runPendingEvents();
    EXPECT_FALSE(c.showing(detail));
    testsupport::pressKey(window, Qt::Key_Tab);
    EXPECT_NE(testsupport::focusedField(), nullptr) << "with it gone, Tab reaches the fields again";
    nav->popToRootViewController(false);
    runPendingEvents();
  }
}

}  // namespace
