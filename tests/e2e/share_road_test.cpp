// Share-to-earn over real HTTP against the development service's world: a
// paying member sets an invitation code (a taken one is refused and stays in
// the field), opens the share panel whose QR code carries the member link,
// shares it, and lists the partners over two pages.
#include "WorldRoadTest.h"
#include "community/CommunityLinks.h"
#include "community/FriendsViewController.h"
#include "community/NewShareViewController.h"
#include "community/NewShareWayView.h"
#include "platform/BarcodeDecoder.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "support/Focus.h"
#include "support/devservice/SampleShare.h"

#include <QLineEdit>

#include <set>

namespace {

// Fixture for the share screens. Only `share` is declared here; the service, road, book, world,
// nav, window and alerts it uses come from WorldRoadTest.
class ShareRoad : public WorldRoadTest {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    // The share fixture's handler is stacked outermost, over road's, over book's. The handler is
    // set before `start()`.
    service.setHandler(share.handlerOver(road.handlerOver(book.handler())));
    service.start();
    platform::Config::setCurrent(service.clientConfig(devservice::developmentConfig()));
    // The network singleton is reset only after the current config is replaced, so nothing from an
    // earlier test is kept.
    NetWork::resetForTesting();
    window.setRootViewController(nav);
    ASSERT_TRUE(testsupport::activate(window));
    // Signs the member in directly, without the sign-in screen: a paying member (`isVL` "2") whose
    // current code, VK8A3D, the screen must show first.
    NetWork::getNetWork().setUserInfoDic(Json{{"memberId", devservice::sample::kMemberId},
                                              {"mobileNo", devservice::sample::kMobileNo},
                                              {"isVL", "2"},
                                              {"shareNo", "VK8A3D"}});
  }
  // Taps, clears and types into the code field, then hides the keyboard. The test treats that last
  // call as what submits the code: alerts and the stored record change only after it.
  void typeCode(NewShareViewController* screen, const QString& code) {
    testsupport::tapField(screen->shareNoTF());
    screen->shareNoTF()->clear();
    testsupport::typeText(code);
    screen->baseKeyBoradAllHidClick();
  }
  // Dereferences the stored user info, so it needs a signed-in member, which SetUp provides.
  std::string recordCode() const { return json::stringValue(*NetWork::getNetWork().userInfoDic(), "shareNo"); }

  devservice::SampleShare share{world.store()};
};

TEST_F(ShareRoad, APayingMemberSetsACodeSharesAndListsPartnersOverTwoPages) {
  nav->pushViewController(links::shareForMember(NetWork::getNetWork().userInfoDic()), false);
  auto* screen = topAs<NewShareViewController>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(waitUntil([&] { return screen->shareNoTF()->text() == QStringLiteral("VK8A3D"); }));

  typeCode(screen, QStringLiteral("vp0001"));  // a partner's code
  ASSERT_TRUE(waitUntil([&] { return !alerts.shown.empty(); }));
  EXPECT_EQ(alerts.messages(), std::vector<std::string>{devservice::SampleShare::kTakenCode});
  EXPECT_EQ(screen->shareNoTF()->text(), QStringLiteral("VP0001"));
  // A refused code leaves the local record at the old code.
  EXPECT_EQ(recordCode(), "VK8A3D");

  typeCode(screen, QStringLiteral("ab12cd"));
  ASSERT_TRUE(waitUntil([&] { return recordCode() == "AB12CD"; }));
  EXPECT_EQ(json::stringValue(*world.store().members().record(devservice::sample::kMemberId), "shareNo"), "AB12CD");
  // Still the single alert from the refused code: an accepted code adds none.
  EXPECT_EQ(alerts.shown.size(), 1u);

  screen->shareBtn()->click();
  auto* panel = screen->view()->findChild<NewShareWayView*>();
  ASSERT_NE(panel, nullptr);
  // The member link. Both the decoded QR image and the WeChat share call must carry exactly this
  // text.
  const QString memberLink = QString::fromStdString(service.baseUrl()) + QStringLiteral("/Frontweb/shareInvite?memberId=10086");
  platform::BarcodeDecoder decoder;
  const auto symbols = decoder.decodeImage(panel->qrCodeIV()->image().toImage());
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols.front().text, memberLink);
  panel->shareButton(NewShareWayView::WeChatSession)->click();
  ASSERT_EQ(outsideClients.sharing.shareCalls.size(), 1u);
  EXPECT_EQ(outsideClients.sharing.shareCalls.back().params.url, memberLink.toStdString());
  panel->disMissSelf();

  screen->itemBackClick();
  nav->pushViewController(links::partners(), false);
  auto* partners = topAs<FriendsViewController>();
  ASSERT_NE(partners, nullptr);
  // The first page holds 10 partners. The pull-up fetches the next 10, for 20 in all.
  ASSERT_TRUE(waitUntil([&] { return partners->dataArray().size() == 10u; }));
  partners->pullUpEvent();
  ASSERT_TRUE(waitUntil([&] { return partners->dataArray().size() == 20u; }));
  std::set<std::string> names;
  for (const Json& row : partners->dataArray()) names.insert(json::stringValue(row, "MemberName"));
  // Twenty distinct names show that the second page was appended rather than a repeat of the
  // first.
  EXPECT_EQ(names.size(), 20u) << "the second page follows the first";
  EXPECT_EQ(json::intValue(partners->dataArray().front(), "RuddyTotal"), 3);
  EXPECT_FALSE(partners->tableView()->isHidden());
  EXPECT_EQ(alerts.shown.size(), 1u);
}

}  // namespace
