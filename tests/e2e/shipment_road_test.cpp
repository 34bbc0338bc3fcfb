// The whole shipment road over real HTTP against the development service:
// sign in, choose a company, keep the default sender, choose a recipient in
// the address book, pick the goods, write a remark, place the order and open
// its detail; every operation is checked as the service received it. And the
// shipments list walked by tap and by swipe, each tab loading for real.
#include "WorldRoadTest.h"
#include "account/LoginViewController.h"
#include "platform/ScrollView.h"
#include "shell/ScreenLinks.h"
#include "shipping/AddressMangerViewController.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/SuccessViewController.h"
#include "shipping/TrackViewController.h"
#include "shipping/WriteKuaiViewController.h"
#include "shipping/kuaidiListViewController.h"
#include "support/PersonTaps.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <fstream>

namespace {

// Fixture for the shipment road. It loads a fixture of companies that both the service and the
// road replies use.
class ShipmentRoad : public WorldRoadTest {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    // The companies of the sample fixture (1016, 1022).
    std::ifstream in(testsupport::fixturePath("dev-replies-shipping.json").toStdString());
    // Parsing with no callback and exceptions off yields a discarded value on a missing or bad
    // file instead of throwing. The `is_object` assert catches that.
    const Json companies = Json::parse(in, nullptr, false);
    ASSERT_TRUE(companies.is_object());
    service.loadFixture(companies);
    // The same companies go to the service and to the road, so replies and providers agree.
    // `serve()` then starts serving.
    road.learnProviders(companies);
    serve();
  }
  // The single operation the service recorded for a business code. A count other than one is
  // reported but not fatal: the first operation, or a null Json when none was recorded, is
  // returned so the test goes on.
  Json only(const std::string& code) const {
    const std::vector<Json> ops = service.operations(code);
    EXPECT_EQ(ops.size(), 1u) << code;
    return ops.empty() ? Json() : ops.front();
  }
};

TEST_F(ShipmentRoad, SignInWriteAShipmentPlaceItAndOpenItsDetail) {
  auto* login = new LoginViewController();
  nav->pushViewController(login, false);
  login->userNameTF()->setText(QStringLiteral("13800138000"));
  login->passWordTF()->setText(QString::fromUtf8(devservice::sample::kPassword));
  login->loginClick();
  ASSERT_TRUE(waitUntil([] { return NetWork::getNetWork().userInfoDic() != nullptr; }));
  // The sign-in request (1002) carried the typed mobile number.
  EXPECT_EQ(only("1002")["mobileNo"], "13800138000");

  auto* write = new WriteKuaiViewController();
  nav->pushViewController(write, false);
  // Opening the write screen loads the default sender with a 1056 request for the member.
  ASSERT_TRUE(waitUntil([&] { return write->dicSender().has_value(); }));
  EXPECT_EQ(only("1056"), (Json{{"businessType", "1056"}, {"memberId", "10086"}}));
  const Json sender = *write->dicSender();

  write->clickModify();
  auto* companies = topAs<kuaidiListViewController>();
  ASSERT_NE(companies, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !companies->arrData().empty(); }));
  EXPECT_EQ(only("1022"), (Json{{"businessType", "1022"}}));
  // Copied before the tap, since the tap on row 0 of section 0 picks this same company and pops
  // back to the write screen.
  const ProviderRecord company = companies->arrData().front().list.front();
  companies->tableView()->tapRowAtIndexPath({0, 0});
  ASSERT_TRUE(waitUntil([&] { return topAs<WriteKuaiViewController>() == write; }));
  EXPECT_EQ(write->expressId().toStdString(), company.providerId);
  EXPECT_EQ(write->fldProviderName()->text().toStdString(), company.providerName);

  write->clickAddress();
  auto* addresses = topAs<AddressMangerViewController>();
  ASSERT_NE(addresses, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !addresses->data2Array().empty(); }));
  const Json receiver = addresses->data2Array().front().dic();
  addresses->tableView()->tapRowAtIndexPath({0, 0});
  ASSERT_TRUE(waitUntil([&] { return topAs<WriteKuaiViewController>() == write; }));
  ASSERT_TRUE(write->dicReceiver().has_value());
  EXPECT_EQ(*write->dicReceiver(), receiver);
  // Only the first 1024 request is checked, not that there was exactly one.
  EXPECT_EQ(service.operations("1024").front()["memberId"], "10086");

  write->clickCatetory();
  ASSERT_TRUE(waitUntil([&] { return !write->listDemo()->view()->isHidden(); }));
  // Row 1 of the category list, then row 2 of the weight list. Each opening sends a 1023 request,
  // with `typeId` "1" and then "2".
  write->listDemo()->tableView()->tapRowAtIndexPath({0, 1});
  write->clickHeavy();
  ASSERT_TRUE(waitUntil([&] { return !write->listDemo()->view()->isHidden(); }));
  write->listDemo()->tableView()->tapRowAtIndexPath({0, 2});
  const std::vector<Json> lists = service.operations("1023");
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0], (Json{{"businessType", "1023"}, {"providerId", company.providerId}, {"typeId", "1"}}));
  EXPECT_EQ(lists[1], (Json{{"businessType", "1023"}, {"providerId", company.providerId}, {"typeId", "2"}}));

  write->textViewShouldBeginEditing();
  write->textBackup()->setPlainText(QStringLiteral("请下午三点后上门"));
  // A newline passed through the change hook, as the return key would send it, before `clickDone`.
  write->textViewShouldChangeText(QStringLiteral("\n"));
  write->clickDone();
  ASSERT_TRUE(waitUntil([&] { return topAs<SuccessViewController>() != nullptr; }));
  auto s = [](const Json& record, const char* key) { return json::stringValue(record, key); };
  Json expected;
  expected["businessType"] = "1028";
  expected["memberId"] = "10086";
  expected["providerId"] = company.providerId;
  expected["goodType"] = write->labCatetory()->text().toStdString();
  expected["goodWeight"] = write->labHeavy()->text().toStdString();
  expected["postmobileNo"] = s(sender, "mobileNo");
  expected["postname"] = s(sender, "name");
  // Builds postprovince, postmunicipal, postcounty and postdetail from the sender's fields. The
  // loop below does the same with the acceptance prefix for the receiver.
  for (const char* key : {"province", "municipal", "county", "detail"}) expected[std::string("post") + key] = s(sender, key);
  expected["acceptancemobileNo"] = s(receiver, "mobileNo");
  expected["acceptancename"] = s(receiver, "name");
  for (const char* key : {"province", "municipal", "county", "detail"})
    expected[std::string("acceptance") + key] = s(receiver, key);
  expected["comments"] = "请下午三点后上门";
  // Compared as dumped text, so every field must match and no extra field may appear.
  EXPECT_EQ(json::dump(only("1028")), json::dump(expected));
  EXPECT_FALSE(expected["goodType"].get<std::string>().empty());

  auto* placed = topAs<SuccessViewController>();
  // The id shown on the success page. The detail request (1030) must carry it.
  const QString orderId = placed->strOrderId();
  EXPECT_FALSE(orderId.isEmpty());
  placed->btnDetail();
  auto* detail = topAs<DetailOrderViewController>();
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !detail->orderID().isEmpty(); }));
  EXPECT_EQ(json::dump(only("1030")),
            json::dump(Json{{"businessType", "1030"}, {"memberId", "10086"}, {"orderId", orderId.toStdString()}}));
  EXPECT_EQ(detail->orderID(), orderId);
  EXPECT_EQ(detail->labName()->text().toStdString(), company.providerName);
  EXPECT_EQ(detail->fldBackup()->text(), QStringLiteral("请下午三点后上门"));
  EXPECT_FALSE(detail->btnPay()->isHidden());  // awaiting pick-up
  EXPECT_TRUE(alerts.shown.empty());
}

// Opened on each tab as home opens it, then tabs tapped and swiped: whenever
// the loads have ended no overlay is left and the tab bar takes a tap.
TEST_F(ShipmentRoad, TabsTappedAndSwipedLeaveNoOverlayOnceLoaded) {
  // A member is set directly. This test does not sign in.
  NetWork::getNetWork().setUserInfoDic(
      Json{{"memberId", devservice::sample::kMemberId}, {"mobileNo", devservice::sample::kMobileNo}});
  // Opens the shipments screen once on each of tabs 0, 1 and 2. SCOPED_TRACE labels any failure
  // with the opened tab.
  for (int opened : {0, 1, 2}) {
    SCOPED_TRACE(opened);
    nav->pushViewController(links::shipments(opened), false);
    auto* shipments = topAs<TrackViewController>();
    ASSERT_NE(shipments, nullptr);
    // Waits for every request to end, then checks that no HUD remains. These are EXPECTs, so one
    // failure still lets the other steps run.
    const auto settledWithoutOverlay = [&](const char* after) {
      EXPECT_TRUE(testsupport::waitUntilRequestsEnded()) << after;
      EXPECT_FALSE(platform::hudShowing(*shipments)) << "an overlay is left after " << after;
    };
    settledWithoutOverlay("opening");

    // The tab after the opened one, wrapping at `kTabs`. For example, opened 0 gives tapped 1, and
    // the swipe below should bring the index back to 0.
    const int tapped = (opened + 1) % TrackViewController::kTabs;
    testsupport::tapOnScreen(window, shipments->ZNPuisement()->ButtonArray()[static_cast<std::size_t>(tapped)]);
    EXPECT_EQ(shipments->index(), tapped) << "the tab bar takes the tap";
    settledWithoutOverlay("a tap on the tab bar");

    // A swipe back across the list, as a finger does it.
    QWidget* list = shipments->table(tapped);
    const int w = list->width();
    // Drags left to right across the list, 40 px in from each edge, in 8 steps. The index should
    // move back one tab.
    platform::touch::drag(list, QPoint(40, 200), QPoint(w - 40, 200), 8);
    ASSERT_TRUE(waitUntil([&] { return shipments->index() == tapped - 1; }));
    settledWithoutOverlay("a swipe");
    // Then taps tab 3 directly, to check that the tab bar still responds after a swipe.
    testsupport::tapOnScreen(window, shipments->ZNPuisement()->ButtonArray()[3]);
    EXPECT_EQ(shipments->index(), 3) << "the tab bar takes a tap after the swipe";
    settledWithoutOverlay("a tap after the swipe");
    // Returns to home so the next iteration pushes a fresh shipments screen.
    nav->popToRootViewController(false);
  }
}

}  // namespace
