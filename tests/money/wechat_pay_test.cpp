// The WeChat Pay request: 1037 letter for letter, the payment request made
// from the service's prepay fields, and the shared receiver's answers.
#include "MoneyTestSupport.h"
#include "money/WeChatApiManager.h"
#include "money/WeChatApiRequestHandler.h"

using namespace moneytest;

namespace {

class WeChatPayTest : public MoneyScreenTest {};

// The cases pin down how the reply's timestamp becomes a 32-bit number: decimal text or a JSON
// number both give 1733011200, and text with a fraction keeps its leading digits. Words or null
// give 0, and "99999999999" comes out as 2147483647, not a wrapped value. A partnerid sent as a
// number still comes back as its decimal text.
TEST_F(WeChatPayTest, PayRequestFieldsFromTheReply) {
  const Json full = Json::parse(R"({"appid":"wxdev0000000000pay","partnerid":"1900000109","prepayid":"wx2024120110",
    "noncestr":"5K8264ILTKCH16CQ","timestamp":"1733011200","package":"Sign=WXPay","sign":"C380BEC2BFD727A4B6845133519F3AD6"})");
  struct Case {
    const char* name;
    Json reply;
    std::uint32_t timeStamp;
    std::string partnerId, sign;
  };
  auto with = [&](const char* key, Json value) {
    Json r = full;
    r[key] = std::move(value);
    return r;
  };
  const std::vector<Case> cases = {
      {"decimal text", full, 1733011200u, "1900000109", "C380BEC2BFD727A4B6845133519F3AD6"},
      {"a number", with("timestamp", 1733011200), 1733011200u, "1900000109", "C380BEC2BFD727A4B6845133519F3AD6"},
      {"not a number", with("timestamp", "soon"), 0u, "1900000109", "C380BEC2BFD727A4B6845133519F3AD6"},
      {"leading digits", with("timestamp", "1733011200.75"), 1733011200u, "1900000109", "C380BEC2BFD727A4B6845133519F3AD6"},
      {"beyond 32 bits", with("timestamp", "99999999999"), 2147483647u, "1900000109", "C380BEC2BFD727A4B6845133519F3AD6"},
      {"null", with("timestamp", nullptr), 0u, "1900000109", "C380BEC2BFD727A4B6845133519F3AD6"},
      {"only the appid", Json{{"appid", "wxdev0000000000pay"}}, 0u, "", ""},
      {"partner as a number", with("partnerid", 1900000109), 1733011200u, "1900000109", "C380BEC2BFD727A4B6845133519F3AD6"},
      {"not a dictionary", Json("text"), 0u, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const outside::PayRequest pay = WeChatApiRequestHandler::payRequestFromReply(c.reply);
    EXPECT_EQ(pay.timeStamp, c.timeStamp);
    EXPECT_EQ(pay.partnerId, c.partnerId);
    EXPECT_EQ(pay.sign, c.sign);
    // Only the cases built from the full reply expect a partner id, so the empty expectation
    // doubles as the marker for replies that carry none of the prepay fields.
    if (!c.partnerId.empty()) {
      EXPECT_EQ(pay.prepayId, "wx2024120110");
      EXPECT_EQ(pay.nonceStr, "5K8264ILTKCH16CQ");
      EXPECT_EQ(pay.package, "Sign=WXPay");
    } else {
      // Joining the three strings checks that all of them are empty with a single comparison.
      EXPECT_EQ(pay.prepayId + pay.nonceStr + pay.package, "");
    }
  }
}

TEST_F(WeChatPayTest, JumpToBizPaySendsTheServicesFieldsToWeChat) {
  std::vector<bool> handed;  // each outcome: whether WeChat took the request
  const auto hear = [&](bool taken) { handed.push_back(taken); };
  // The amount and order id go in as set optionals here. The reply to the 1037 request is what
  // drives the WeChat client and the callback.
  WeChatApiRequestHandler::jumpToBizPay(std::string("12.00"), std::string("VL0042"), hear);
  ASSERT_EQ(service.operations("1037").size(), 1u);
  // The dump is compared as text, so the key order and the fixed description are part of what the
  // request must look like.
  EXPECT_EQ(json::dump(service.operations("1037").back()),
            R"({"businessType":"1037","orderNo":"VL0042","description":"Velko支付","money":"12.00"})");
  // No progress overlay is expected on the opener while the 1037 request is waiting.
  EXPECT_FALSE(hudShowing(opener));
  // A successful reply is turned into exactly one pay request for the WeChat client, and the
  // callback hears true.
  service.answer("1037", Reply::success(Json{{"partnerid", "1900000109"}, {"prepayid", "wx1"}, {"noncestr", "n"},
                                             {"timestamp", "1733011200"}, {"package", "Sign=WXPay"}, {"sign", "S"}}));
  ASSERT_EQ(clients.wechat.payRequests.size(), 1u);
  EXPECT_EQ(clients.wechat.payRequests[0].prepayId, "wx1");
  EXPECT_EQ(clients.wechat.payRequests[0].timeStamp, 1733011200u);
  EXPECT_EQ(handed, std::vector<bool>{true});

  // Missing amount and order id leave their keys out; a refused 1037 hands nothing on.
  WeChatApiRequestHandler::jumpToBizPay(std::nullopt, std::nullopt, hear);
  EXPECT_EQ(json::dump(service.operations("1037").back()), R"({"businessType":"1037","description":"Velko支付"})");
  // A refused request shows the service's own message, sends nothing to WeChat and reports false
  // to the callback.
  service.answer("1037", Reply::failure("订单不存在"));
  EXPECT_EQ(clients.wechat.payRequests.size(), 1u);
  EXPECT_EQ(alerts.messages().back(), "订单不存在");
  EXPECT_EQ(handed, (std::vector<bool>{true, false}));

  // A WeChat client that refuses the request: nothing counts as handed over.
  clients.wechat.sendPayResult = false;
  WeChatApiRequestHandler::jumpToBizPay(std::string("1"), std::string("VL0043"), hear);
  // Even an empty successful reply still produces a pay request, so the count rises to 2. The
  // callback follows what the client returned, which is false here.
  service.answer("1037", Reply::success(Json::object()));
  EXPECT_EQ(clients.wechat.payRequests.size(), 2u);
  EXPECT_EQ(handed, (std::vector<bool>{true, false, false}));
}

TEST_F(WeChatPayTest, TheSharedReceiverShowsThePaymentResultAndPostsNothing) {
  // Listens under the three names given. Its byFirst is checked empty once both payment answers
  // have been shown.
  Heard heard{"success", "alicallback", "payState"};
  // Records what reaches the delegate: the state of each authorisation answer and the number of
  // launch requests.
  struct Delegate : WeChatApiManagerDelegate {
    void managerDidRecvAuthResponse(const outside::WeChatResponse& r) override { auths.push_back(r.state); }
    void managerDidRecvLaunchFromWXReq(const outside::WeChatRequest&) override { ++launches; }
    std::vector<std::string> auths;
    int launches = 0;
  } delegate;
  WeChatApiManager& manager = WeChatApiManager::sharedManager();
  EXPECT_EQ(&manager, &WeChatApiManager::sharedManager());
  // With no delegate set, an authorisation answer must pass without effect or crash.
  manager.onResp({outside::WeChatResponse::Kind::Auth});  // no delegate yet: nothing
  manager.setDelegate(&delegate);

  // The errCode is left at its default, which the test expects to be reported as success.
  outside::WeChatResponse pay;
  pay.kind = outside::WeChatResponse::Kind::Pay;
  manager.onResp(pay);
  // A non-zero code is reported as a failure whose message carries both the code and errStr.
  pay.errCode = -2;
  pay.errStr = "用户取消";
  manager.onResp(pay);
  ASSERT_EQ(alerts.shown.size(), 2u);
  EXPECT_EQ(alerts.shown[0].title, "支付结果");
  EXPECT_EQ(alerts.shown[0].message, "支付结果：成功！");
  EXPECT_EQ(alerts.shown[0].buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(alerts.shown[1].message, "支付结果：失败！retcode = -2, retstr = 用户取消");
  EXPECT_TRUE(heard.byFirst.empty());

  outside::WeChatResponse auth;
  auth.kind = outside::WeChatResponse::Kind::Auth;
  auth.state = "s1";
  manager.onResp(auth);
  manager.onReq({outside::WeChatRequest::Kind::LaunchFromWeChat});
  // A request of another kind must not reach the delegate, so launches stays at 1.
  manager.onReq({outside::WeChatRequest::Kind::Other});
  EXPECT_EQ(delegate.auths, std::vector<std::string>{"s1"});
  EXPECT_EQ(delegate.launches, 1);
  // The shared manager is one object across calls, as checked above, so it outlives this test.
  // Clearing the pointer stops it from keeping the address of the local delegate.
  manager.setDelegate(nullptr);
}

TEST_F(WeChatPayTest, AnAuthorisationRequestAnswersToTheSharedReceiver) {
  // The WeChat client must be handed the given scope, state and presenter. The receiver must be
  // the shared manager, where answers such as those above arrive.
  EXPECT_TRUE(WeChatApiRequestHandler::sendAuthRequestScope("snsapi_userinfo", "st4te", "", opener));
  ASSERT_EQ(clients.wechat.authCalls.size(), 1u);
  EXPECT_EQ(clients.wechat.authCalls[0].request.scope, "snsapi_userinfo");
  EXPECT_EQ(clients.wechat.authCalls[0].request.state, "st4te");
  EXPECT_EQ(clients.wechat.authCalls[0].presenter, opener);
  EXPECT_EQ(clients.wechat.authCalls[0].receiver, &WeChatApiManager::sharedManager());
}

}  // namespace
