/*
 * Runs the withdrawal screen. Values set by the opener fill the nickname and the placeholder, and
 * every typing edit is checked against the maximum. The withdraw button sends the 1059 pre-check
 * and opens the wallet pop-up, whose code comes back through smsCallBack to send 1058. Network
 * replies hold only a QPointer to the screen, so a reply that arrives after the screen is gone
 * does nothing. The way back depends on whether center_ is the binding screen.
 */
#include "money/WeiChatMoneyViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "money/BundleWXPhoneViewController.h"
#include "money/MyBillViewController.h"
#include "money/WalletCenter.h"
#include "platform/AlertPresenter.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLinks.h"

// Both sides of the cap are read through this, so text with no leading number counts as 0, and the
// comparison is done in float precision.
float WeiChatMoneyViewController::leadingNumber(const QString& text) {
  return static_cast<float>(json::leadingDecimal(text.toStdString()).value_or(0));
}

WeiChatMoneyViewController::WeiChatMoneyViewController() = default;
WeiChatMoneyViewController::~WeiChatMoneyViewController() = default;

// The controls must exist before the nickname and placeholder are set. The final layout call
// places them at the current view width.
void WeiChatMoneyViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildControls();
  nickNameLabel_->setText(nickNameString_);
  addViewClickHidKeyBorad();
  // textEdited fires only for user edits, not for setText, so the trimming in textFieldValueChange
  // does not trigger itself again.
  connect(moneyTF_, &QLineEdit::textEdited, this, [this] { textFieldValueChange(); });
  // The placeholder shows totalAmount_, while the cap uses maxString_.
  moneyTF_->setPlaceholderText(QStringLiteral("最多可提现金额%1元").arg(totalAmount_));
  viewDidLayoutSubviews();
}

// center_ is a QPointer, so an opener that has been destroyed reads as null and counts as not
// coming from binding.
bool WeiChatMoneyViewController::fromBinding() const {
  return qobject_cast<BundleWXPhoneViewController*>(center_.data()) != nullptr;
}

// Over the maximum, only the last character is dropped. For example, with a maximum of "100",
// typing a fourth "0" after "100" gives 1000 > 100, and the text returns to "100".
void WeiChatMoneyViewController::textFieldValueChange() {
  const QString text = moneyTF_->text();
  if (leadingNumber(text) > leadingNumber(maxString_)) moneyTF_->setText(text.left(text.size() - 1));
}

void WeiChatMoneyViewController::tixianClick() {
  moneyTF_->clearFocus();
  const QString amount = moneyTF_->text();
  // Typing is capped; whatever else (a pasted zero or over-long amount) the
  // service checks and answers with its own message.
  if (amount.isEmpty()) return;
  showHudInView(view(), QString());
  // The reply may come after the screen is closed; the QPointer turns null then, and both handlers
  // check it.
  QPointer<WeiChatMoneyViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1059"}, {"memberId", NetWork::getNetWork().memberId()}, {"amount", amount.toStdString()}},
      [self, amount](const Json&) {
        if (!self) return;
        self->hideHud();
        // The reply's content is not read. Any success opens the pop-up with this screen as its
        // owner and the amount plus 元 as its text.
        WalletPayDetail* popup = WalletPayDetail::showOver(self->view(), self.data(), amount + QStringLiteral("元"));
        popup->setTopString();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

// The amount is read again from the field now, not taken from the 1059 request. With no user info,
// the mobile number goes out empty.
void WeiChatMoneyViewController::smsCallBack(const QString& code) {
  const Json* member = NetWork::getNetWork().userInfoDic();
  Json request;
  request["businessType"] = "1058";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["amount"] = moneyTF_->text().toStdString();
  request["checkCode"] = code.toStdString();
  request["moblieNo"] =
      member ? json::stringValue(*member, "mobileNo") : std::string();  // the service reads this spelling
  showHudInView(view(), QString());
  QPointer<WeiChatMoneyViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json&) {
        if (!self) return;
        self->hideHud();
        platform::showTipAlert("提现成功!");
        platform::NavigationController* nav = self->navigationController();
        // The wallet in the stack reloads before the bill list is pushed over it, so going back
        // from the bills shows the reloaded wallet.
        if (auto* wallet = dynamic_cast<WalletCenter*>(money::firstWalletIn(nav))) wallet->startRequest();
        if (!nav) return;
        auto* bills = new MyBillViewController();
        bills->setIsPushTo(true);
        nav->pushViewController(bills, true);
      },
      [self](const Json&) {
        if (self) self->hideHud();  // the pop-up has closed; the amount stays for another try
      });
}

void WeiChatMoneyViewController::clickAgreement() {
  push(links::servicePage(QStringLiteral("tackAgreement")));
}

// Opened from the binding screen, back skips that screen and returns to the wallet; otherwise the
// default back applies.
void WeiChatMoneyViewController::itemBackClick() {
  if (fromBinding()) {
    money::popToWallet(navigationController());
    return;
  }
  BaseViewController::itemBackClick();
}
