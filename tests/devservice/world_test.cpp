// The service's world over real HTTP: sign-in against the stored members,
// orders that outlive a restart of the service, numbers never given twice.
#include "devservice/DevServiceTest.h"
#include "support/TestHome.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/SampleShipping.h"
#include "support/devservice/TemporaryStore.h"

#include <set>
#include <thread>

namespace {

using devservice::SampleRoad;
namespace sample = devservice::sample;

// The fixture serves a world kept in a temporary store instead of only scripted replies. The
// road's handler is composed over the address book's handler, and the result is installed on the
// service.
class ServiceWorld : public DevServiceTest {
 protected:
  void SetUp() override {
    DevServiceTest::SetUp();
    // As velko-devservice runs: the starter fixture, then the world for the rest.
    svc.loadFixtureFile(testsupport::fixturePath("dev-replies.json").toStdString());
    serveWorld(world.store());
  }
  // book and road are both built on the given store. They are rebuilt whenever a store is opened
  // again, so they never outlive the store they were made from.
  void serveWorld(devservice::Store& store) {
    book = std::make_unique<devservice::SampleShipping>(store);
    road = std::make_unique<SampleRoad>(store);
    svc.setHandler(road->handlerOver(book->handler()));
  }
  // Stops the service, opens the file again and serves it anew, as a restart of velko-devservice does.
  void restart() {
    svc.stop();
    // The handler is cleared before road and book are destroyed. This way the service holds no
    // handler built from objects that are about to be freed.
    svc.setHandler({});
    road.reset();
    book.reset();
    // reopen hands back a store opened again from the same file. That is why placed orders are
    // still visible after the restart.
    serveWorld(world.reopen());
    svc.start();
  }

  // This is operation 1002 with an empty openid and token. Only the mobile number and password
  // vary between calls.
  Json signIn(const std::string& mobileNo, const std::string& password) {
    return openReply(post(Json{{"businessType", "1002"}, {"mobileNo", mobileNo}, {"password", password},
                               {"landType", "0"}, {"openid", ""}, {"token", ""}}));
  }
  // This is operation 1028 for the sample member with provider 24. The remark goes into comments,
  // and the detail reply reports it back as remarks.
  Json placeOrder(const std::string& remark) {
    return openReply(post(Json{{"businessType", "1028"}, {"memberId", sample::kMemberId}, {"providerId", "24"},
                               {"goodType", "文件"}, {"goodWeight", "1kg以内"}, {"postmobileNo", "13800138000"},
                               {"postname", "张小明"}, {"acceptancemobileNo", "13611112222"},
                               {"acceptancename", "王芳"}, {"comments", remark}}));
  }
  Json detail(const std::string& orderId, const std::string& memberId = sample::kMemberId) {
    return openReply(post(Json{{"businessType", "1030"}, {"memberId", memberId}, {"orderId", orderId}}));
  }

  // world is declared before book and road, so it is destroyed after them. Both of them hold on to
  // its store.
  devservice::TemporaryStore world;
  std::unique_ptr<devservice::SampleShipping> book;
  std::unique_ptr<SampleRoad> road;
};

TEST_F(ServiceWorld, SignInTakesOnlyTheMembersOwnPassword) {
  const Json member = signIn(sample::kMobileNo, sample::kPassword);
  ASSERT_EQ(member["Result"], 1) << member;
  for (const char* key : {"memberId", "hx_userId", "hx_userPwd", "isVL", "memberName", "imgUrl", "mobileNo", "sex", "shareNo"})
    EXPECT_TRUE(member["Data"][key].is_string()) << key;
  EXPECT_EQ(member["Data"]["memberId"], sample::kMemberId);
  EXPECT_EQ(member["Data"]["mobileNo"], sample::kMobileNo);
  EXPECT_EQ(member["Data"]["imgUrl"], svc.baseUrl() + "/static/avatar.jpeg");

  // The refused inputs are a wrong password, the right one with a trailing space, an empty one, an
  // unknown number, and inputs with quote and comment characters. Each must get exactly the
  // wrong-password message and no Data.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {sample::kMobileNo, "wrong-password"},
      {sample::kMobileNo, std::string(sample::kPassword) + " "},
      {sample::kMobileNo, ""},
      {"13900000000", sample::kPassword},
      {"' OR '1'='1", "' OR '1'='1"},
      {std::string(sample::kMobileNo) + "' --", "x"},
  };
  for (const auto& [mobileNo, password] : refused) {
    SCOPED_TRACE(mobileNo + " / " + password);
    const Json reply = signIn(mobileNo, password);
    EXPECT_EQ(reply["Result"], 0);
    EXPECT_EQ(reply["Msg"], SampleRoad::kWrongPassword);
    EXPECT_FALSE(reply.contains("Data"));
  }
}

TEST_F(ServiceWorld, OrdersOutliveARestartAndTheNextNumberIsNew) {
  const Json placed = placeOrder("放门卫室");
  ASSERT_EQ(placed["Result"], 1) << placed;
  const std::string first = placed["Data"]["orderId"];

  // The next lookups go through a store that was closed and opened again, not through objects that
  // survived in memory.
  restart();
  const Json kept = detail(first);
  ASSERT_EQ(kept["Result"], 1) << kept;
  EXPECT_EQ(kept["Data"]["orderId"], first);
  EXPECT_EQ(kept["Data"]["remarks"], "放门卫室");
  EXPECT_EQ(kept["Data"]["providerName"], "顺丰速运");
  EXPECT_EQ(kept["Data"]["list"].size(), 1u);

  // An empty remark is used; only the new order number matters here.
  const std::string second = placeOrder("")["Data"]["orderId"];
  EXPECT_NE(second, first);
  // The new number must not collide with any of the three seeded orders, and each seeded order
  // must still be found.
  for (const char* seeded : {"VL202412010001", "VL202411200002", "VL202411150003"}) {
    EXPECT_NE(second, seeded);
    EXPECT_EQ(detail(seeded)["Result"], 1) << seeded;  // the sample orders are there once, not written again
  }
  EXPECT_EQ(detail(first, "10087")["Msg"], "订单不存在");  // another member's order stays hidden
}

TEST_F(ServiceWorld, OrdersPlacedSideBySideGetNumbersOfTheirOwn) {
  // Four threads placing five orders each make twenty requests that may overlap at the service.
  constexpr int kThreads = 4, kEach = 5;
  std::vector<std::vector<std::string>> numbers(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) numbers[t].push_back(json::stringValue(placeOrder("")["Data"], "orderId"));
    });
  for (std::thread& t : threads) t.join();
  std::set<std::string> distinct;
  for (const auto& list : numbers) distinct.insert(list.begin(), list.end());
  // The empty string is erased so that an empty id cannot count as a number. All twenty orders
  // must then have distinct ids.
  distinct.erase("");
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kEach));
}

}  // namespace
