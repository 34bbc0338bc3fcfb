// Share-to-earn: the summary fills the screen; the invitation-code field cuts
// and upper-cases its text at every editing event and, whenever editing ends,
// sends a code of six characters (the service's refusal keeps what was typed)
// or says it must be six, also when the member has left the screen by then;
// the share and help buttons; back always returns home.
#include "CommunityTestSupport.h"
#include "community/CommunityLinks.h"
#include "community/NewShareViewController.h"
#include "community/NewShareWayView.h"
#include "platform/Button.h"
#include "platform/ScrollView.h"
#include "shell/VLWebViewController.h"
#include "support/Focus.h"
#include "support/RealTimings.h"

#include <QLabel>
#include <QLineEdit>

using namespace communitytest;

namespace {

class ShareToEarnTest : public CommunityScreenTest {
 protected:
  static void pressReturn() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
  }
  NewShareViewController* openLoaded(const char* shareNo = "VK8A3D") {
    auto* screen = static_cast<NewShareViewController*>(links::shareToEarn(false));
    open(screen);
    Json loaded = summary();
    loaded["shareNo"] = shareNo;
    service.answer("1012", Reply::success(loaded));
    return screen;
  }
};

TEST_F(ShareToEarnTest, TheSummaryFillsTheScreenOnceWithoutAnOverlay) {
  auto* screen = static_cast<NewShareViewController*>(open(links::shareToEarn(false)));
  EXPECT_EQ(json::dump(service.operations("1012").back()), R"({"businessType":"1012","memberId":"1001"})");
  EXPECT_FALSE(hudShowing(screen));
  service.answer("1012", Reply::success(summary()));
  const QString top = screen->topLabel()->text();
  EXPECT_TRUE(top.contains(QStringLiteral("已成功邀请")) && top.contains(QStringLiteral("font-size:32px\">12<")) &&
              top.contains(QStringLiteral("人加入Velko</span><br>")) && top.contains(QStringLiteral("共获得30元奖励")))
      << top.toStdString();
  EXPECT_EQ(screen->infoLabel()->text(), QStringLiteral("邀请好友成功立得5元返现补贴\n好友分享成功您还可以获得三级返现"));
  EXPECT_EQ(screen->shareNoTF()->text(), QStringLiteral("VK8A3D"));
  EXPECT_EQ(screen->scrollView()->contentSize().height(), NewShareViewController::kContentHeight);
  EXPECT_EQ(service.operations("1012").size(), 1u);

  // A summary with markup in it stays text.
  NewShareViewController* other = static_cast<NewShareViewController*>(open(links::shareToEarn(false)));
  service.answer("1012", Reply::success(Json{{"buddyTotal", "<b>9</b>"}}));
  EXPECT_TRUE(other->topLabel()->text().contains(QStringLiteral("&lt;b&gt;9&lt;/b&gt;")));
}

TEST_F(ShareToEarnTest, EveryEndOfEditingSendsSixCharactersAndOnlySix) {
  struct Case {
    const char* what;
    const char* loaded;  // the summary's shareNo
    const char* typed;   // nullptr: not typed at all; "": emptied
    bool byReturn;
    const char* shown;
    const char* sent;  // nullptr: the alert, nothing sent
  };
  const Case cases[] = {
      {"ten letters cut to eight", "VK8A3D", "abcdefghij", false, "ABCDEFGH", nullptr},
      {"six upper-cased", "VK8A3D", "ab12cd", false, "AB12CD", "AB12CD"},
      {"return ends editing too", "VK8A3D", "ab12cd", true, "AB12CD", "AB12CD"},
      {"five by return", "VK8A3D", "ab12c", true, "AB12C", nullptr},
      {"emptied takes back the summary's and sends it", "VK8A3D", "", false, "VK8A3D", "VK8A3D"},
      {"untouched is sent again", "VK8A3D", nullptr, false, "VK8A3D", "VK8A3D"},
      {"typed back as it was", "VK8A3D", "vk8a3d", false, "VK8A3D", "VK8A3D"},
      {"any six characters go", "VK8A3D", "a-b c!", false, "A-B C!", "A-B C!"},
      {"a loaded code is upper-cased as editing begins", "Vk8a3d", nullptr, false, "VK8A3D", "VK8A3D"},
      {"an emptied field takes back the loaded code upper-cased", "Vk8a3d", "", false, "VK8A3D", "VK8A3D"},
      {"a loaded code of five, untouched", "VK8A3", nullptr, false, "VK8A3", nullptr},
  };
  ASSERT_TRUE(testsupport::activate(window));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewShareViewController* screen = openLoaded(c.loaded);
    EXPECT_EQ(screen->shareNoTF()->text(), QString::fromUtf8(c.loaded)) << "shown as the service holds it";
    alerts.shown.clear();
    const std::size_t sentBefore = service.operations("1008").size();
    testsupport::tapField(screen->shareNoTF());
    EXPECT_EQ(screen->scrollView()->contentOffset(), QPointF(0, NewShareViewController::kLift));
    if (c.typed) {
      screen->shareNoTF()->clear();
      testsupport::typeText(QString::fromUtf8(c.typed));
    }
    if (c.byReturn) pressReturn();
    else screen->baseKeyBoradAllHidClick();
    EXPECT_EQ(screen->shareNoTF()->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(screen->scrollView()->contentOffset(), QPointF(0, 0));
    if (!c.sent) {
      EXPECT_EQ(alerts.messages(), std::vector<std::string>{NewShareViewController::kWrongLength});
      EXPECT_EQ(service.operations("1008").size(), sentBefore);
      nav->popToRootViewController(false);
      continue;
    }
    EXPECT_TRUE(alerts.shown.empty());
    ASSERT_EQ(service.operations("1008").size(), sentBefore + 1);
    EXPECT_EQ(json::dump(service.operations("1008").back()),
              std::string(R"({"businessType":"1008","memberId":"1001","shareNo":")") + c.sent + "\"}");
    EXPECT_TRUE(hudShowing(screen));
    service.answer("1008", Reply::success());
    EXPECT_FALSE(hudShowing(screen));
    EXPECT_EQ(recordValue("shareNo"), c.sent);
    nav->popToRootViewController(false);
  }
}

TEST_F(ShareToEarnTest, ARefusedCodeStaysInTheFieldAndTheRecordKeepsItsOwn) {
  ASSERT_TRUE(testsupport::activate(window));
  NewShareViewController* screen = openLoaded();
  testsupport::tapField(screen->shareNoTF());
  screen->shareNoTF()->clear();
  testsupport::typeText(QStringLiteral("vp0001"));
  screen->baseKeyBoradAllHidClick();
  service.answer("1008", Reply::failure("该邀请码已被使用，请换一个"));
  EXPECT_EQ(alerts.messages(), std::vector<std::string>{"该邀请码已被使用，请换一个"});
  EXPECT_EQ(screen->shareNoTF()->text(), QStringLiteral("VP0001"));
  EXPECT_FALSE(hudShowing(screen));
  EXPECT_EQ(recordValue("shareNo"), "VK8A3D");
}

// Back while typing ends editing, which starts the scroll back down; the
// screen is popped and deleted before that scroll is over. The end of editing
// still has its say about half a second later: a code of six goes out (and the
// member record takes it), a code of another length is refused.
TEST_F(ShareToEarnTest, BackJustAfterTypingStillEndsTheEditing) {
  struct Case {
    const char* typed;
    const char* sent;  // nullptr: the alert, nothing sent
  };
  testsupport::RealTimings realTimings;
  ASSERT_TRUE(testsupport::activate(window));
  for (const Case& c : {Case{"ab12cd", "AB12CD"}, Case{"vp0", nullptr}}) {
    SCOPED_TRACE(c.typed);
    alerts.shown.clear();
    NewShareViewController* screen = openLoaded();
    testsupport::tapField(screen->shareNoTF());
    screen->shareNoTF()->clear();
    testsupport::typeText(QString::fromUtf8(c.typed));
    testsupport::letTimePass(100);  // the form is on its way up
    const std::size_t sentBefore = service.operations("1008").size();
    QPointer<NewShareViewController> gone = screen;
    screen->itemBackClick();
    // Editing ends on the way back at the latest as the screen goes; its
    // outcome comes about half a second after that, not before.
    testsupport::letTimePass(350);
    EXPECT_EQ(service.operations("1008").size(), sentBefore) << "not before the scroll back would have ended";
    EXPECT_TRUE(alerts.shown.empty());
    for (int waited = 0; waited < 1500 && service.operations("1008").size() == sentBefore && alerts.shown.empty();
         waited += 25)
      testsupport::letTimePass(25);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !gone; }, 5000)) << "the screen slid away";
    EXPECT_EQ(top(), opener);
    if (!c.sent) {
      EXPECT_EQ(alerts.messages(), std::vector<std::string>{NewShareViewController::kWrongLength});
      EXPECT_EQ(service.operations("1008").size(), sentBefore);
      continue;
    }
    EXPECT_TRUE(alerts.shown.empty());
    ASSERT_EQ(service.operations("1008").size(), sentBefore + 1);
    EXPECT_EQ(json::stringValue(service.operations("1008").back(), "shareNo"), c.sent);
    service.answer("1008", Reply::success());
    EXPECT_EQ(recordValue("shareNo"), c.sent);
  }
}

TEST_F(ShareToEarnTest, ShareHelpAndBack) {
  auto* screen = static_cast<NewShareViewController*>(open(links::shareToEarn(false)));
  // Before the summary there is nothing to share: the screen asks again.
  screen->shareBtn()->click();
  EXPECT_EQ(screen->view()->findChild<NewShareWayView*>(), nullptr);
  service.failNetwork("1012");
  screen->shareBtn()->click();
  EXPECT_EQ(service.operations("1012").size(), 2u);
  service.answer("1012", Reply::success(summary()));
  screen->shareBtn()->click();
  auto* panel = screen->view()->findChild<NewShareWayView*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->geometry(), screen->view()->rect());
  EXPECT_EQ(panel->strTag(), QString());
  EXPECT_NE(panel->dimming(), nullptr);

  nav->pushViewController(new BaseViewController(), false);  // the partners, say
  nav->pushViewController(links::shareToEarn(false), false);
  static_cast<NewShareViewController*>(top())->itemBackClick();
  EXPECT_EQ(top(), opener);

  screen = static_cast<NewShareViewController*>(open(links::shareToEarn(false)));
  screen->helpBtn()->click();
  auto* help = dynamic_cast<VLWebViewController*>(top());
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->webViewURLString(),
            QString::fromStdString(platform::Config::current().serviceBase()) + QStringLiteral("/Frontweb/shareHelp"));
}

}  // namespace
