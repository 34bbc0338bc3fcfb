// Saves pictures of the wallet (shown and masked), the membership screens
// and notice, and the payment codes with their pop-up and success page, for
// people to look at.
#include "MoneyTestSupport.h"
#include "money/BuyVipViewController.h"
#include "money/ChooseZhifumaViewController.h"
#include "money/MemberInfoView.h"
#include "money/PaySuccessViewController.h"
#include "money/PersonalCenterViewController.h"
#include "money/VIPStatusViewController.h"
#include "money/VipSearchViewController.h"
#include "support/devservice/SampleWallet.h"
#include "support/devservice/TemporaryStore.h"

#include <QLineEdit>

using namespace moneytest;

namespace {

// Each test opens a screen, lets the sample wallet answer its requests, and saves the window as a
// picture in the screens directory.
class WalletPictures : public MoneyScreenTest {
 protected:
  void SetUp() override {
    // The directory is read before the base SetUp runs.
    dir = testsupport::screensDir();
    MoneyScreenTest::SetUp();
  }
  void save(const QString& name) {
    // Each request is handed to wallet.answer, which reads from the temporary store, so pictures
    // show sample data rather than empty screens. runPendingEvents lets the replies be drawn
    // before the picture is taken.
    service.answerAll([this](const Json& op) { return wallet.answer(op); });
    runPendingEvents();
    ASSERT_TRUE(testsupport::savePicture(window, dir, name)) << name.toStdString();
  }
  QString dir;
  // world is declared before wallet because wallet is built from world.store(), and members are
  // initialised in declaration order.
  devservice::TemporaryStore world;
  devservice::SampleWallet wallet{world.store()};
};

TEST_F(WalletPictures, Wallet) {
  auto* screen = open(new PersonalCenterViewController());
  save(QStringLiteral("wallet.png"));
  // The mask is switched on between the two pictures, so the second one shows the balance hidden.
  screen->maskButton()->click();
  save(QStringLiteral("wallet-masked.png"));
}

TEST_F(WalletPictures, Membership) {
  auto* status = open(new VIPStatusViewController());
  save(QStringLiteral("membership-status.png"));
  status->nextbtnClick();
  auto* buy = dynamic_cast<BuyVipViewController*>(top());
  ASSERT_NE(buy, nullptr);
  // This lambda ignores the operation and gives one fixed balance reply, unlike the sample wallet
  // that save installs.
  service.answerAll([](const Json&) { return std::optional<Reply>(Reply::success(Json{{"balanceTotal", "200.00"}})); });
  buy->shareCodeTF()->setText(QStringLiteral("VLK888"));
  save(QStringLiteral("membership-purchase.png"));
  nav->popToRootViewController(false);

  auto* member = open(new VIPStatusViewController());
  // Every operation here gets the same reply, with member state "2", a price and remaining days,
  // in place of the sample data.
  service.answerAll([](const Json&) {
    return std::optional<Reply>(Reply::success(Json{{"memberState", "2"}, {"price", "99.00"}, {"expires", "2027-12-14"},
                                                    {"surplusDays", "365"}, {"buyDate", "2026-12-14"}}));
  });
  save(QStringLiteral("membership-member.png"));
  member->nextbtnClick();
  save(QStringLiteral("membership-dates.png"));
  nav->popToRootViewController(false);

  // The notice is shown over the opener after the stack is back at its root, rather than being
  // pushed.
  MemberInfoView::showOnWindow(opener, QStringLiteral("1"));
  save(QStringLiteral("membership-notice.png"));
}

TEST_F(WalletPictures, PaymentCodes) {
  auto* codes = open(new ChooseZhifumaViewController());
  save(QStringLiteral("payment-codes.png"));
  // Tapping the first row brings up the confirmation pop-up, which is pictured and then closed
  // with its cancel button.
  codes->tableView()->tapRowAtIndexPath({0, 0});
  save(QStringLiteral("payment-code-confirm.png"));
  codes->pay()->cancelButton()->click();

  auto* success = open(new PaySuccessViewController());
  // The success page gets fixed order details, whatever it asks for.
  service.answerAll([](const Json&) {
    return std::optional<Reply>(Reply::success(Json{{"goodType", "日用品"}, {"goodWeight", "1-3kg"}, {"isVL", "1"},
                                                    {"expressNum", ""}, {"amount", "42.00"},
                                                    {"createDate", "2024-12-04 20:22:10"}, {"payCode", "ZF2024120015073"}}));
  });
  save(QStringLiteral("payment-code-success.png"));
  (void)success;
}

}  // namespace
