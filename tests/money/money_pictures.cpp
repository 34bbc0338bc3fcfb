// Saves pictures of the payment road (the confirmation, the payment-choice
// sheet, the coupon card, the payment screen and the check-code pop-up) for
// people to look at.
#include "MoneyTestSupport.h"
#include "money/PayListViewController.h"
#include "money/PayOnlineViewController.h"
#include "money/SuccessQuanViewController.h"
#include "money/TipPayViewController.h"
#include "money/WalletPayDetail.h"
#include "shipping/DetailOrderViewController.h"
#include "support/ScreenPictures.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/TemporaryStore.h"

#include <QLineEdit>

using namespace moneytest;

namespace {

class MoneyPictures : public MoneyPicturesTest {
 protected:
  // A sample order of the development service's world, as 1030 answers it.
  Json sampleOrder() {
    const std::optional<Reply> reply = road.answer(
        Json{{"businessType", "1030"}, {"memberId", "10086"}, {"orderId", "VL202412010001"}});
    return reply && reply->data ? *reply->data : Json::object();
  }
  DetailOrderViewController* detail(const std::string& status) {
    Json record = sampleOrder();
    record["status"] = status;
    auto* screen = new DetailOrderViewController();
    screen->setOrderId(QStringLiteral("VL202412010001"));
    screen->setIsList(QStringLiteral("1"));
    open(screen);
    service.answer("1030", Reply::success(record));
    return screen;
  }
  devservice::TemporaryStore world;
  devservice::SampleRoad road{world.store()};
};

TEST_F(MoneyPictures, PaymentRoad) {
  DetailOrderViewController* unpaid = detail("0");
  unpaid->clickPay();
  save(QStringLiteral("pay-confirm.png"));
  unpaid->tipPay()->clickCancel();
  unpaid->payView()->view()->show();
  unpaid->payView()->view()->raise();
  save(QStringLiteral("pay-choice-sheet.png"));
  unpaid->payView()->clickHide();

  DetailOrderViewController* paid = detail("1");
  paid->gotoSuccess();
  save(QStringLiteral("coupon-card.png"));
  paid->quanSuccess()->clickDone();

  auto* pay = new PayOnlineViewController();
  pay->setOrderId(QStringLiteral("VL202412010001"));
  pay->setDicData(sampleOrder());
  open(pay);
  service.answer("1034", Reply::success(Json{{"balanceTotal", "200.00"}}));
  pay->fldPrice()->setText(QStringLiteral("18.00"));
  save(QStringLiteral("pay-online.png"));
  pay->clickMore();
  pay->clickMyWallet();
  save(QStringLiteral("pay-online-wallet.png"));

  pay->clickPay();
  service.answer("1060", Reply::success());
  WalletPayDetail* popup = pay->view()->findChild<WalletPayDetail*>();
  ASSERT_NE(popup, nullptr);
  popup->sendSMS();
  service.answer("1013", Reply::success());
  clock.advance(platform::Millis(3000));
  popup->textField()->setText(QStringLiteral("12345"));
  save(QStringLiteral("wallet-check-code.png"));
}

}  // namespace
