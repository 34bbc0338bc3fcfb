// The write-shipment screen: the default sender, choices handed back by
// notification, the goods lists, the remark and the checks before an order.
#include "ListScreenTest.h"
#include "platform/Button.h"
#include "shipping/SuccessViewController.h"
#include "shipping/WriteKuaiViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace liststest;

namespace {

// The default sender; its fields come back in the order under the post* keys, and the address
// label joins province, municipal, county and detail.
const Json kSender = Json::parse(R"({"id":"1","name":"张小明","mobileNo":"13800138000","province":"广东省",
  "municipal":"深圳市","county":"南山区","detail":"科技园科苑路15号","IsDefault":"1"})");
const Json kReceiver = Json::parse(R"({"id":"7","name":"李华","mobileNo":"13912345678","province":"上海市",
  "municipal":"上海市","county":"浦东新区","detail":"世纪大道100号"})");
// Its id "9" becomes providerId, both in the goods list requests and in the order.
const Json kCompany{{"name", "顺丰速运"}, {"id", "9"}, {"tel", "95338"}, {"image", ""}};

class WriteShipmentTest : public ListScreenTest {
 protected:
  // Opens a new write screen and then answers the 1056 request it sent on opening; the default
  // reply carries kSender, so the form starts with a sender.
  WriteKuaiViewController* openWrite(const Reply& sender = Reply::success(kSender)) {
    auto* write = open(new WriteKuaiViewController());
    service.answer("1056", sender);
    return write;
  }
  // Posts with no sender object; every write screen on the stack receives it, earlier ones
  // included (see ChoicesReachEveryWriteScreenOnTheStack).
  static void post(const char* name, const Json& userInfo) {
    platform::NotificationCenter::defaultCenter().post(name, nullptr, userInfo);
  }
  // Chooses row `row` of a goods list the service answers with `rows`.
  void choose(WriteKuaiViewController* write, bool category, const Json& rows, int row) {
    // Category asks 1023 with typeId "1", weight with typeId "2"; the tap picks the row and hides
    // the list again.
    category ? write->clickCatetory() : write->clickHeavy();
    service.answer("1023", Reply::success(Json{{"list", rows}}));
    write->listDemo()->tableView()->tapRowAtIndexPath({0, row});
  }
  std::vector<std::string> alertTexts() const { return alerts.messages(); }
};

// openWrite gets a success without data here, so no sender is set; each step fills one more field,
// and Done must then name exactly the next missing one.
TEST_F(WriteShipmentTest, TheFiveChecksComeInOrderAndOnlyThenTheOrderIsSent) {
  auto* write = openWrite(Reply::success());
  const std::vector<std::pair<std::function<void()>, std::string>> steps = {
      {[] {}, "请选择快递服务商"},
      {[] { post("postExpressDetail", kCompany); }, "请选择寄件人信息"},
      {[] { post("postOrderInfo", kSender); }, "请选择收件人信息"},
      {[] { post("postOrderAddress", kReceiver); }, "请选择物品类别"},
      {[&] { choose(write, true, {"文件", "数码产品"}, 1); }, "请选择物品重量"},
  };
  for (const auto& [fill, expected] : steps) {
    fill();
    // Cleared after the step and before Done, so only the alert Done raises is compared.
    alerts.shown.clear();
    write->clickDone();
    ASSERT_EQ(alertTexts(), std::vector<std::string>{expected});
    EXPECT_EQ(alerts.shown[0].title, "提示");
    EXPECT_EQ(alerts.shown[0].buttons, std::vector<std::string>{"确定"});
    // No check alert may let the 1028 order through.
    EXPECT_TRUE(service.operations("1028").empty());
  }
  // With the weight chosen all five checks pass: no alert and exactly one order.
  choose(write, false, {"1kg以内", "1-3kg"}, 0);
  alerts.shown.clear();
  write->clickDone();
  EXPECT_TRUE(alerts.shown.empty());
  EXPECT_EQ(service.operations("1028").size(), 1u);
}

TEST_F(WriteShipmentTest, OrderCarriesEveryKeyAndThePlaceholderRemarkGoesEmpty) {
  auto* write = openWrite();
  // The default sender is asked for with the member id alone.
  EXPECT_EQ(service.operations("1056").back(), (Json{{"businessType", "1056"}, {"memberId", "10086"}}));
  EXPECT_EQ(write->labPostAddress()->text(), QStringLiteral("广东省深圳市南山区科技园科苑路15号"));
  post("postExpressDetail", kCompany);
  post("postOrderAddress", kReceiver);
  choose(write, true, {"文件", "数码产品"}, 1);
  choose(write, false, {"1kg以内", "1-3kg"}, 1);
  EXPECT_TRUE(write->listDemo()->view()->isHidden());
  // Nobody edited the remark, so the box still shows the placeholder.
  ASSERT_EQ(write->textBackup()->toPlainText(), QString::fromUtf8(WriteKuaiViewController::kRemarkPlaceholder));

  // The placeholder is sent as an empty "comments", and the box is emptied too.
  write->clickDone();
  ASSERT_EQ(service.operations("1028").size(), 1u);
  const Json expected = Json::parse(R"({"businessType":"1028","memberId":"10086","providerId":"9",
    "goodType":"数码产品","goodWeight":"1-3kg","postmobileNo":"13800138000","postname":"张小明",
    "postprovince":"广东省","postmunicipal":"深圳市","postcounty":"南山区","postdetail":"科技园科苑路15号",
    "acceptancemobileNo":"13912345678","acceptancename":"李华","acceptanceprovince":"上海市",
    "acceptancemunicipal":"上海市","acceptancecounty":"浦东新区","acceptancedetail":"世纪大道100号","comments":""})");
  // The two are compared as dumped text rather than as Json values.
  EXPECT_EQ(json::dump(service.operations("1028").back()), json::dump(expected));  // order too
  EXPECT_TRUE(write->textBackup()->toPlainText().isEmpty());

  // An orderId in the reply puts a SuccessViewController holding it on top and removes the write
  // screen's progress overlay.
  service.answer("1028", Reply::success(Json{{"orderId", "VL0042"}}));
  auto* placed = dynamic_cast<SuccessViewController*>(top());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->strOrderId(), QStringLiteral("VL0042"));
  EXPECT_FALSE(hudShowing(write));
}

TEST_F(WriteShipmentTest, TypedRemarkIsSentAsTypedAndReturnEndsEditing) {
  auto* write = openWrite();
  // Beginning to edit while the placeholder shows empties the box.
  write->textViewShouldBeginEditing();
  EXPECT_TRUE(write->textBackup()->toPlainText().isEmpty());
  write->textBackup()->setPlainText(QStringLiteral("请下午来取"));
  // A return is refused (false), which ends editing; other text is let through.
  EXPECT_FALSE(write->textViewShouldChangeText(QStringLiteral("\n")));
  EXPECT_TRUE(write->textViewShouldChangeText(QStringLiteral("a")));
  post("postExpressDetail", kCompany);
  post("postOrderAddress", kReceiver);
  choose(write, true, {"文件"}, 0);
  choose(write, false, {"1kg以内"}, 0);
  write->clickDone();
  EXPECT_EQ(service.operations("1028").back()["comments"], "请下午来取");
  // On failure the screen is neither replaced nor left with its overlay.
  service.answer("1028", Reply::failure("服务繁忙"));
  EXPECT_EQ(top(), write);  // the form stays for another try
  EXPECT_FALSE(hudShowing(write));
}

TEST_F(WriteShipmentTest, GoodsListsNeedACompanyAndAreAskedForOnce) {
  auto* write = openWrite();
  // Without a company both buttons alert and no 1023 request is sent.
  write->clickCatetory();
  write->clickHeavy();
  EXPECT_EQ(alertTexts(), (std::vector<std::string>{"请选择快递服务商", "请选择快递服务商"}));
  EXPECT_TRUE(service.operations("1023").empty());

  post("postExpressDetail", kCompany);
  write->clickCatetory();
  EXPECT_EQ(service.operations("1023").back(),
            (Json{{"businessType", "1023"}, {"providerId", "9"}, {"typeId", "1"}}));
  service.answer("1023", Reply::success(Json{{"list", {"文件", "食品"}}}));
  // The category list answered above is kept, so after a new company a category tap shows those
  // rows again without a request, while the provider name follows the new company.
  write->clickNo();
  post("postExpressDetail", Json{{"name", "圆通速递"}, {"id", "12"}, {"tel", ""}, {"image", ""}});
  write->clickCatetory();  // kept, also for another company
  EXPECT_EQ(service.operations("1023").size(), 1u);
  EXPECT_FALSE(write->listDemo()->view()->isHidden());
  EXPECT_EQ(write->listDemo()->arrData(), (QStringList{"文件", "食品"}));
  EXPECT_EQ(write->fldProviderName()->text(), QStringLiteral("圆通速递"));

  // A second request (typeId "2"); its reply has no "list", so nothing is stored and the next tap
  // asks a third time.
  write->clickHeavy();  // a reply without a list keeps nothing: asked again
  service.answer("1023", Reply::success(Json::object()));
  write->clickHeavy();
  EXPECT_EQ(service.operations("1023").size(), 3u);
  EXPECT_EQ(service.operations("1023").back()["typeId"], "2");
}

TEST_F(WriteShipmentTest, ChoicesReachEveryWriteScreenOnTheStack) {
  auto* earlier = openWrite();
  auto* later = openWrite();
  post("postOrderAddress", kReceiver);
  // A sender without address fields still sets the name label, and both choice buttons lose their
  // titles.
  post("postOrderInfo", Json{{"name", "王五"}, {"mobileNo", "13700000000"}});
  for (auto* write : {earlier, later}) {
    EXPECT_EQ(write->labReceverName()->text(), QStringLiteral("李华"));
    EXPECT_EQ(write->labNamePerson()->text(), QStringLiteral("王五"));
    EXPECT_TRUE(write->btnReceiver()->title().isEmpty());
  }
}

TEST_F(WriteShipmentTest, ADefaultSenderThatIsNoAddressLeavesTheSenderUnset) {
  // Null, a string, an empty object and an array: none counts as an address, the poster button
  // keeps its title and the overlay goes.
  for (const Json& payload : {Json(), Json("none"), Json::object(), Json::array({1, 2})}) {
    SCOPED_TRACE(payload.dump());
    auto* write = openWrite(Reply::success().withData(payload));
    EXPECT_FALSE(write->dicSender().has_value());
    EXPECT_FALSE(write->btnPoster()->title().isEmpty());
    EXPECT_FALSE(hudShowing(write));
  }
}

TEST_F(WriteShipmentTest, ANotificationWithoutADictionaryChangesNothing) {
  auto* write = openWrite();
  // Neither a string nor null is a dictionary, so the receiver and expressId stay unset.
  post("postOrderAddress", Json("text"));
  post("postExpressDetail", Json());
  EXPECT_FALSE(write->dicReceiver().has_value());
  EXPECT_TRUE(write->expressId().isEmpty());
}

}  // namespace
