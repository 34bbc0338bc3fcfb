// Saves pictures of the bills with the filter open, a bill detail of each
// layout, the WeChat binding and withdrawal screens, the bank-card form and
// the screens that send nothing, for people to look at. The answers come
// from the development service's sample world.
#include "MoneyTestSupport.h"
#include "money/BankCardListViewController.h"
#include "money/BillFilter.h"
#include "money/BundleWXPhoneViewController.h"
#include "money/MoneyLinks.h"
#include "money/MyBillViewController.h"
#include "money/WeiChatMoneyViewController.h"
#include "money/WithdrawViewController.h"
#include "support/ScreenPictures.h"
#include "support/devservice/SampleBills.h"
#include "support/devservice/TemporaryStore.h"

#include <QLineEdit>

using namespace moneytest;

namespace {

// Members are built in declaration order, so world's store exists before bills is built over it;
// swapping the two fields would hand bills a store that is not yet built.
class BillsPictures : public MoneyPicturesTest {
 protected:
  // Each operation still waiting at the service is answered from the sample bills. One they cannot
  // answer gets a failure marked "unknown", so a screen shows its failed state instead of waiting.
  // It is called again after each open, because each screen sends its own requests.
  void answerFromWorld() {
    service.answerAll([this](const Json& op) {
      return bills.answer(op).value_or(Reply::failure("unknown"));
    });
  }
  devservice::TemporaryStore world;
  devservice::SampleBills bills{world.store()};
};

TEST_F(BillsPictures, BillsDetailsBindingWithdrawalAndCards) {
  auto* list = open(static_cast<MyBillViewController*>(links::bills()));
  answerFromWorld();
  save(QStringLiteral("bills.png"));
  list->rightTopBtnClick();
  save(QStringLiteral("bills-filter.png"));
  // The filter panel is an overlay that would lie over the later pictures. deleteLater only takes
  // effect once the pending events run.
  for (QWidget* w : window.overlays()) w->deleteLater();
  runPendingEvents();

  // One bill of each layout from the sample world: 1/2, 3, 4, 5, 6/7.
  for (const char* kind : {"1", "3", "4", "5", "6"}) {
    // This relies on the sample world holding a bill of each kind listed for member 10086. The
    // first row of page 1 is the record the detail is opened with.
    const Json first = bills.bills().page("10086", 1, kind).list.front();
    open(links::billDetail(first));
    answerFromWorld();
    save(QStringLiteral("bill-detail-%1.png").arg(QString::fromLatin1(kind)));
    // Popping without animation leaves only the root, so each detail picture starts from the same
    // stack.
    nav->popToRootViewController(false);
  }

  open(links::bindWeChat(QStringLiteral("200.00")));
  save(QStringLiteral("wechat-binding.png"));
  auto* phone = new BundleWXPhoneViewController();
  open(phone);
  phone->yzmBtnClick();
  // The 1013 request sent by the code button is answered as a success before the picture, so the
  // screen is shown after the code went out.
  service.answer("1013", Reply::success());
  save(QStringLiteral("wechat-binding-phone.png"));
  auto* withdraw = open(static_cast<WeiChatMoneyViewController*>(
      links::withdrawal(QStringLiteral("200.00"), QStringLiteral("3"), phone, QStringLiteral("Velko测试"), QStringLiteral("200.00"))));
  save(QStringLiteral("withdrawal.png"));
  withdraw->moneyTF()->setText(QStringLiteral("50.00"));
  withdraw->tixianClick();
  // The 1059 request sent by tapping with 50.00 entered is answered as a success, so the picture
  // shows the code step.
  service.answer("1059", Reply::success());
  save(QStringLiteral("withdrawal-code.png"));
  nav->popToRootViewController(false);

  open(links::bankCardForm());
  save(QStringLiteral("bank-card-form.png"));
  auto* cards = open(new BankCardListViewController());
  cards->editBankCardListBtnClick();
  save(QStringLiteral("bank-card-list-editing.png"));
  cards->deleDataWithDic(nullptr);
  save(QStringLiteral("bank-card-delete.png"));
  nav->popToRootViewController(false);
  auto* toCard = open(new WithdrawViewController());
  toCard->moneyTF()->setText(QStringLiteral("100"));
  toCard->gotoNextBtnClick();
  save(QStringLiteral("withdraw-to-card-code.png"));
}

}  // namespace
