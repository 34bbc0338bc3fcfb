// The world a person trying the application by hand meets, served as
// velko-devservice serves it: one id per company in the company list and in
// every order, the company's colour on every row that carries one, fares
// that only their own amount pays, and bill messages and purchases that
// point at bills the service holds.
#include "devservice/DevServiceTest.h"
#include "support/TestHome.h"
#include "support/devservice/ServedWorld.h"
#include "support/devservice/TemporaryStore.h"
#include "support/devservice/store/Amount.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace sample = devservice::sample;

// Reads the whole fixture file. An unreadable or malformed file gives a default Json here rather
// than failing, so the fault shows only once that value is loaded.
Json fixture(const char* name) {
  std::ifstream in(testsupport::fixturePath(name).toStdString());
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str()).value_or(Json());
}

class ConsistentWorld : public DevServiceTest {
 protected:
  // The base SetUp starts the service before the fixtures are loaded. Each fixture's providers are
  // learned by the world's road as the fixture goes in, and the world is handed the service only
  // after both files.
  void SetUp() override {
    DevServiceTest::SetUp();
    // As velko-devservice runs with the repository's fixtures.
    for (const char* name : {"dev-replies.json", "dev-replies-shipping.json"}) {
      const Json content = fixture(name);
      svc.loadFixture(content);
      world.road().learnProviders(content);
    }
    world.serve(svc);
  }

  // The operation is taken by value, so the memberId added here never changes the caller's Json.
  Json call(Json operation) {
    operation["memberId"] = sample::kMemberId;
    return openReply(post(operation));
  }
  // Every row of a paged list, page after page.
  std::vector<Json> allRows(Json operation, const char* pageKey) {
    // Pages are counted from 1, and the loop stops once page reaches pageTotal. For example, a
    // pageTotal of 3 asks for pages 1, 2 and 3, while a pageTotal of 0 or 1 stops after the first
    // page.
    std::vector<Json> rows;
    for (int page = 1;; ++page) {
      operation[pageKey] = std::to_string(page);
      const Json data = call(operation)["Data"];
      for (const Json& row : data["list"]) rows.push_back(row);
      if (page >= json::intValue(data, "pageTotal")) return rows;
    }
  }
  // Orders are gathered status by status, "0" to "3", each status paged to its end. The rows keep
  // that order.
  std::vector<Json> allOrders() {
    std::vector<Json> rows;
    for (const char* status : {"0", "1", "2", "3"})
      for (Json& row : allRows(Json{{"businessType", "1031"}, {"status", status}}, "pageIndex")) rows.push_back(row);
    return rows;
  }
  // The companies of a list reply (1016, 1022): id to name.
  std::map<std::string, std::string> companies(const char* code) {
    std::map<std::string, std::string> byId;
    const Json sections = call(Json{{"businessType", code}})["Data"];
    for (const Json& section : sections)
      for (const Json& p : section["list"]) byId[p["providerId"]] = p["providerName"];
    return byId;
  }
  // The tests send a fresh code before each 1054 payment, and pay with the code held in config
  // under devservice.checkCode.
  Json sendPaymentCode() { return call(Json{{"businessType", "1013"}, {"mobileNo", sample::kMobileNo}, {"type", "3"}}); }

  // The store is declared before world, so it is built first and already exists when world
  // receives store.store().
  devservice::TemporaryStore store;
  devservice::ServedWorld world{store.store(), config};
};

// Every company name is mapped to the set of ids seen for it, first in the 1016 list and then in
// the orders. At the end each name must have exactly one id.
TEST_F(ConsistentWorld, ACompanyHasOneIdInTheCompanyListsAndInEveryOrder) {
  const std::map<std::string, std::string> listed = companies("1016");
  ASSERT_FALSE(listed.empty());
  // at() throws when 1022 lists an id that 1016 lacks, and that fails the test.
  for (const auto& [id, name] : companies("1022")) EXPECT_EQ(listed.at(id), name) << id;
  std::map<std::string, std::set<std::string>> idsOfName;
  for (const auto& [id, name] : listed) idsOfName[name].insert(id);

  const std::vector<Json> orders = allOrders();
  ASSERT_FALSE(orders.empty());
  for (const Json& row : orders) {
    SCOPED_TRACE(row.dump());
    const std::string id = row["providerId"], name = row["providerName"];
    ASSERT_TRUE(listed.count(id));
    EXPECT_EQ(listed.at(id), name);
    idsOfName[name].insert(id);
  }
  // A name seen with two ids, whether in the lists or in the orders, fails here.
  for (const auto& [name, ids] : idsOfName) EXPECT_EQ(ids.size(), 1u) << name;
  // An order placed with a listed company is that company's.
  const Json placed = call(Json{{"businessType", "1028"}, {"providerId", "24"}, {"goodType", "文件"},
                                {"goodWeight", "1kg以内"}, {"postmobileNo", sample::kMobileNo}, {"postname", "张小明"},
                                {"acceptancemobileNo", "13611112222"}, {"acceptancename", "王芳"}});
  // Provider "24" comes from the company list. Reading the placed order back through 1030 must
  // name that same company.
  ASSERT_EQ(placed["Result"], 1) << placed;
  EXPECT_EQ(call(Json{{"businessType", "1030"}, {"orderId", placed["Data"]["orderId"]}})["Data"]["providerName"],
            "顺丰速运");
}

TEST_F(ConsistentWorld, ParcelMessageRowsCarryTheColourTheirCompanyHasInTheShipments) {
  std::map<std::string, std::string> colourOf;
  // When a provider has several order rows, the colour of the last one is kept.
  for (const Json& row : allOrders()) colourOf[row["providerId"]] = row["providerColor"];
  const std::vector<Json> messages = allRows(Json{{"businessType", "1019"}}, "pageIndex");
  ASSERT_FALSE(messages.empty());
  for (const Json& row : messages) {
    SCOPED_TRACE(row.dump());
    ASSERT_TRUE(json::isText(row, "providerColor"));
    // at() fails the test for a message whose provider appears in no order.
    EXPECT_EQ(row["providerColor"], colourOf.at(row["providerId"]));
  }
}

// The fare comes from the order itself. The 1060 check passes it together with the order's company
// as providerType.
TEST_F(ConsistentWorld, OnlyTheFareOfTheOrderPaysItAndTheFareStays) {
  const Json order = call(Json{{"businessType", "1030"}, {"orderId", sample::kPayableOrderId}})["Data"];
  const std::string fare = order["amount"], company = order["providerId"];
  ASSERT_EQ(fare, "12.00");
  const auto check = [&](const std::string& amount) {
    return call(Json{{"businessType", "1060"}, {"amount", amount}, {"providerType", company}});
  };
  EXPECT_EQ(check("12.00")["Result"], 1);
  // Amounts are compared as values, so "12" matches "12.00", while "12.50" and "120.00" do not.
  EXPECT_EQ(check("12")["Result"], 1);  // the same amount written otherwise
  for (const char* other : {"0.01", "12.50", "120.00"}) {
    SCOPED_TRACE(other);
    const Json refused = check(other);
    EXPECT_EQ(refused["Result"], 0);
    EXPECT_EQ(refused["Msg"], "支付金额与订单金额不符");
  }

  // Whichever way it is paid, another amount is refused and the fare stays.
  ASSERT_EQ(sendPaymentCode()["Result"], 1);
  const std::string code = config.value("devservice.checkCode");
  // A wallet payment of a wrong amount is refused with the same message as the 1060 check. The
  // "cheakCode" key is used as the service reads it.
  const Json wallet = call(Json{{"businessType", "1054"}, {"amount", "0.01"}, {"orderId", sample::kPayableOrderId},
                                {"cheakCode", code}});
  EXPECT_EQ(wallet["Msg"], "支付金额与订单金额不符");
  EXPECT_EQ(call(Json{{"businessType", "1037"}, {"orderNo", sample::kPayableOrderId}, {"money", "0.01"}})["Msg"],
            "支付金额与订单金额不符");
  // The store also records the refusal of the order's Alipay payment as WrongAmount.
  EXPECT_EQ(store.store().payments().byAlipay(sample::kPayableOrderId, 1).refusal,
            devservice::Payments::Refusal::WrongAmount);
  // After three refused payments the order still has its fare, and its status is still "0".
  const Json unchanged = call(Json{{"businessType", "1030"}, {"orderId", sample::kPayableOrderId}})["Data"];
  EXPECT_EQ(unchanged["amount"], "12.00");
  EXPECT_EQ(unchanged["status"], "0");

  // Paying "12" is accepted. The reply writes the amount as "12.00" and moves the status to "1".
  const Json paid = call(Json{{"businessType", "1054"}, {"amount", "12"}, {"orderId", sample::kPayableOrderId},
                              {"cheakCode", code}});
  ASSERT_EQ(paid["Result"], 1) << paid;
  EXPECT_EQ(paid["Data"]["amount"], "12.00");
  EXPECT_EQ(paid["Data"]["status"], "1");
}

// One bill message is added before listing, so the list holds the sample rows plus that one. The
// balance must then rise by exactly the amount of messages[0], which the test takes to be the
// added message.
TEST_F(ConsistentWorld, EveryBillMessageOpensABillTheServiceHolds) {
  // One more, as a notification brings it: a reward that reaches the wallet.
  const std::string before = json::stringValue(call(Json{{"businessType", "1034"}})["Data"], "balanceTotal");
  ASSERT_TRUE(world.messages().messages().add(sample::kMemberId, devservice::Messages::Kind::Bill));
  const std::vector<Json> messages = allRows(Json{{"businessType", "1061"}}, "pageIndex");
  // Each row is opened with 1042, using its orderId and orderType, and the bill must agree with
  // the message on trade type, amount and expense name.
  ASSERT_GT(messages.size(), 20u);
  for (const Json& message : messages) {
    SCOPED_TRACE(message.dump());
    // As the bill detail asks when a bill message opens it.
    const Json bill = call(Json{{"businessType", "1042"}, {"orderId", message["orderId"]},
                                {"tradeType", message["orderType"]}});
    ASSERT_EQ(bill["Result"], 1);
    EXPECT_EQ(bill["Data"]["tradeType"], message["orderType"]);
    EXPECT_EQ(bill["Data"]["amount"], message["amount"]);
    EXPECT_EQ(bill["Data"]["expensesName"], message["expensesName"]);
  }
  const std::string after = json::stringValue(call(Json{{"businessType", "1034"}})["Data"], "balanceTotal");
  // For example, if the balance was "100.00" and the added reward is "5.00", then after must read
  // "105.00".
  EXPECT_EQ(devservice::parseAmount(after).value() - devservice::parseAmount(before).value(),
            devservice::parseAmount(json::stringValue(messages[0], "amount")).value());
}

// The membership order comes from 1035 with a share code. It is paid from the wallet for 99.00,
// and then the payable shipment for 12.00. A new payment code is sent before each payment.
TEST_F(ConsistentWorld, AMembershipBoughtFromTheWalletWritesItsBillAsAShipmentPaidFromItDoes) {
  const Json opened = call(Json{{"businessType", "1035"}, {"shareCode", "VLK888"}});
  ASSERT_EQ(opened["Result"], 1) << opened;
  const std::string membership = opened["Data"]["orderId"];
  const std::string code = config.value("devservice.checkCode");
  ASSERT_EQ(sendPaymentCode()["Result"], 1);
  ASSERT_EQ(call(Json{{"businessType", "1054"}, {"amount", "99.00"}, {"orderId", membership}, {"cheakCode", code}})["Result"],
            1);
  ASSERT_EQ(sendPaymentCode()["Result"], 1);
  ASSERT_EQ(call(Json{{"businessType", "1054"}, {"amount", "12.00"}, {"orderId", sample::kPayableOrderId},
                      {"cheakCode", code}})["Result"],
            1);

  // searchCondition is used both as the 1041 list filter and as the tradeType for the 1042 bill
  // detail.
  const struct {
    std::string orderId, searchCondition, amount, expensesName;
  } purchases[] = {{membership, "2", "99.00", "购买会员"}, {sample::kPayableOrderId, "1", "12.00", "快递下单"}};
  for (const auto& p : purchases) {
    SCOPED_TRACE(p.orderId);
    std::optional<Json> listed;
    // This list pages with "pageNum" rather than "pageIndex". If the orderId appears on several
    // rows, the last one is kept.
    for (const Json& row : allRows(Json{{"businessType", "1041"}, {"searchCondition", p.searchCondition}}, "pageNum"))
      if (row["orderId"] == p.orderId) listed = row;
    ASSERT_TRUE(listed);
    EXPECT_EQ((*listed)["amount"], p.amount);
    EXPECT_EQ((*listed)["expensesType"], "1");  // money out
    const Json bill = call(Json{{"businessType", "1042"}, {"orderId", p.orderId}, {"tradeType", p.searchCondition}});
    ASSERT_EQ(bill["Result"], 1) << bill;
    EXPECT_EQ(bill["Data"]["expensesName"], p.expensesName);
    // Both purchases were paid from the wallet, so both bills must name the same payment type.
    EXPECT_EQ(bill["Data"]["paymentType"], "钱包支付");
  }
}

}  // namespace
