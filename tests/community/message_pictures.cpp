// Draws the message centre, the three message lists and the reward pop-up
// into the screens folder.
#include "MessageListSupport.h"
#include "community/MessageCenterViewController.h"
#include "community/NewShareWayView.h"
#include "community/OrderMessageListViewController.h"
#include "community/PaymentOfMessageViewController.h"
#include "community/RewardInfoView.h"
#include "community/SysMessageListViewController.h"
#include "outside/FakeClients.h"
#include "platform/Button.h"
#include "shipping/ListScreenTest.h"

using namespace liststest;
using namespace messagelists;

namespace {

// The fake outside clients are a member, so they are built after the picture fixture and destroyed
// with it at the end of each test.
class MessagePictures : public ListPicturesTest {
 protected:
  outside::ScopedFakeClients fakes;
};

// Each step opens a screen, answers the request it sent, and only then saves, so every picture
// shows the screen filled by its reply.
TEST_F(MessagePictures, CentreListsAndReward) {
  auto* centre = open(new MessageCenterViewController());
  // The system count of 12 shows a badge, and the transaction count of 0 leaves its badge hidden,
  // in the same way as the zero system count in the badge tests.
  service.answer("1018", Reply::success(Json{{"orderMsgtotal", "3"}, {"systemMsgtotal", "12"}, {"transctionMsgtotal", "0"}}));
  save("message-centre.png");

  open(new OrderMessageListViewController());
  std::vector<Json> parcels;
  for (int i = 0; i < 6; ++i)
    parcels.push_back(Json{{"id", std::to_string(i)}, {"IsRead", i < 2 ? "0" : "1"}, {"orderId", "VL2024000" + std::to_string(i)},
                           {"postmunicipal", "深圳市"}, {"postname", "张小明"}, {"acceptancemunicipal", "杭州市"},
                           {"acceptancename", "王芳"}, {"expressNum", "SF10086" + std::to_string(i)},
                           {"providerName", "顺丰速运"}, {"providerColor", "#1A1A1A"}});
  service.answer("1019", Reply::success(page(1, 3, parcels)));
  save("message-parcels.png");

  open(new SysMessageListViewController());
  std::vector<Json> system;
  for (int i = 0; i < 5; ++i)
    system.push_back(Json{{"msgId", std::to_string(i)}, {"isNew", i == 0 ? "0" : "1"}, {"title", "邀请好友赚返现"},
                          {"describe", "每邀请一位好友注册并寄件，您都能拿到返现奖励，多邀多得。"},
                          {"creatDate", "2024-12-0" + std::to_string(i + 1) + " 10:00:00"}});
  service.answer("1020", Reply::success(page(1, 3, system)));
  save("message-system.png");

  auto* bills = open(new PaymentOfMessageViewController());
  std::vector<Json> rows;
  for (int i = 0; i < 5; ++i)
    rows.push_back(Json{{"id", std::to_string(i)}, {"isread", i < 2 ? "0" : "1"}, {"title", "邀请奖励到账"},
                        {"discription", "好友注册成功，邀请奖励已存入钱包。"}, {"expensesName", "邀请奖励"},
                        {"amount", "5.00"}, {"createDate", "2024-12-0" + std::to_string(i + 1) + " 12:30:00"}});
  service.answer("1061", Reply::success(page(1, 3, rows)));
  save("message-bills.png");
  tap(bills, 0);
  save("message-reward.png");
  // The pop-up's share button hides its big view and puts the share panel in its place, which
  // gives the last picture.
  bills->rewardView()->shareButton()->click();
  save("message-reward-share.png");
  (void)centre;
}

}  // namespace
