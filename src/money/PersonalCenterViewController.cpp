/*
 * Shows the member's balance, income and expense, and sends the centre's buttons to other screens.
 * viewDidLoad builds the views, then requests the summary with businessType 1039. hidMoneyClick
 * switches the balance between its figure and a row of stars. Two actions ask the service before
 * moving on: the card list (1045) and withdrawal eligibility (1057). Every request shows a HUD and
 * hides it on success or failure. The callbacks hold a QPointer, so a reply for a closed screen is
 * dropped.
 */
#include "money/PersonalCenterViewController.h"

#include "money/MoneyLinks.h"
#include "money/RecordText.h"
#include "platform/AlertPresenter.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"

#include <QLabel>
#include <QPointer>

PersonalCenterViewController::PersonalCenterViewController() = default;

void PersonalCenterViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildViews();
  startRequest();
}

void PersonalCenterViewController::viewDidLayoutSubviews() {
  // label1_ is null until buildViews has run, so earlier layout calls are skipped.
  if (label1_) layoutViews();
}

void PersonalCenterViewController::startRequest() {
  showHudInView(view(), QString());
  QPointer<PersonalCenterViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1039"}, {"memberId", NetWork::getNetWork().memberId()}},
      [self](const Json& payload) {
        if (!self) return;
        self->hideHud();
        // A reply that is not an array whose first item is an object is ignored, and the figures
        // already shown stay.
        if (!payload.is_array() || payload.empty() || !payload[0].is_object()) return;
        self->dataDic_ = payload[0];
        self->masked_ = false;  // a reload shows the balance
        self->showBalance();
        self->label2_->setText(QStringLiteral("收入:") + recordText(self->dataDic_, "incomeAmount"));
        self->label3_->setText(QStringLiteral("支出:") + recordText(self->dataDic_, "expenseAmount"));
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void PersonalCenterViewController::showBalance() {
  const QString balance = recordText(dataDic_, "balanceTotal");
  // Worked example: "1234.50" masked becomes seven stars, so the length of the figure still shows.
  label1_->setText(masked_ ? QString(balance.size(), QLatin1Char('*')) : balance);
}

void PersonalCenterViewController::hidMoneyClick() {
  if (masked_) {
    masked_ = false;
    label1_->setText(recordText(dataDic_, "balanceTotal"));
  } else {
    masked_ = true;
    // The stars are counted from the text on show now.
    label1_->setText(QString(label1_->text().size(), QLatin1Char('*')));
  }
}

QString PersonalCenterViewController::balanceText() const {
  // While masked the label holds stars, so the figure comes from the record; otherwise the label's
  // text is used.
  return masked_ ? recordText(dataDic_, "balanceTotal") : label1_->text();
}

void PersonalCenterViewController::shourumingxi() { push(links::bills()); }

void PersonalCenterViewController::bangdingyinhangka() { push(links::bindBankCard()); }

void PersonalCenterViewController::bangdingzhifubao() { push(links::bindAlipay()); }

void PersonalCenterViewController::myPayCode() { push(links::paymentCodeList(QStringLiteral("1"))); }

void PersonalCenterViewController::tixainjilu() {
  showHudInView(view(), QString());
  QPointer<PersonalCenterViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1045"}, {"memberId", NetWork::getNetWork().memberId()}},
      [self](const Json& cards) {
        if (!self) return;
        self->hideHud();
        // Only a list that is there and empty means "no card yet"; a reply of another shape changes nothing.
        if (cards.is_array() && cards.empty()) self->push(links::bankCardForm());
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void PersonalCenterViewController::tixianclick() {
  showHudInView(view(), QString());
  QPointer<PersonalCenterViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1057"}, {"memberId", NetWork::getNetWork().memberId()}},
      [self](const Json& reply) {
        if (!self) return;
        self->hideHud();
        self->decideWithdrawal(reply);
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void PersonalCenterViewController::decideWithdrawal(const Json& reply) {
  const QString balance = balanceText();
  // The checks run in this order: WeChat binding first (with the balance passed on), then a zero
  // balance, then the withdrawal count. Only when all three pass is the withdrawal form pushed.
  if (json::intValue(reply, "isBindWxg") == 0) {
    push(links::bindWeChat(balance));
    return;
  }
  // Zero is recognised only as the exact texts "0" and "0.00".
  if (balance == QLatin1String("0") || balance == QLatin1String("0.00")) {
    platform::showTipAlert("余额不足");
    return;
  }
  // A value of 1 means no withdrawals are left; any other value lets the withdrawal go on.
  if (json::intValue(reply, "isTakeNum") == 1) {
    platform::showTipAlert("您已经超出提现次数");
    return;
  }
  push(links::withdrawal(recordText(reply, "TakeAmount"), recordText(reply, "TakeNum"), this, recordText(reply, "nickName"),
                         balance));
}
