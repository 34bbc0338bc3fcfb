/*
 * Builds the withdrawal screen: a card row that opens the bank card list, a white row for the
 * amount, and a next button whose colour follows whether an amount is typed. viewDidLoad creates
 * the widgets and viewDidLayoutSubviews stacks them. Next lays the code entry over the window,
 * fills in its labels and focuses its first box. smsCodeSuccess, called when the entry completes,
 * pushes the result page.
 */
#include "money/WithdrawViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "money/BankCardListViewController.h"
#include "money/MoneyForms.h"
#include "money/WithdrawResultViewController.h"
#include "money/WithdrawSMSCode.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

WithdrawViewController::WithdrawViewController() = default;

void WithdrawViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  fillScreenGrey(view());
  addViewClickHidKeyBorad();
  const int w = view()->width();
  cardRow_ = new platform::Button(view());
  cardRow_->setBackgroundColor(Qt::white);
  cardRow_->setTitle(QStringLiteral("    到账银行卡    储蓄卡 尾号0000  ›"));
  cardRow_->setTitleColor(platform::style::textPrimary());
  cardRow_->setTitleFont(platform::style::font(15));
  cardRow_->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  cardRow_->addTarget([this] { gotoBankCardList(); });
  card_ = new PaintedView([](QPainter& p, const QRect& r) { p.fillRect(r, Qt::white); }, view());
  moneyTF_ = moneyforms::formRow(QStringLiteral("提现金额"), QStringLiteral("请输入提现金额"), card_, 0, w);
  moneyTF_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  connect(moneyTF_, &QLineEdit::textChanged, this, [this] { textFieldValueChange(); });
  gotoNextBtn_ = moneyforms::colourButton(QStringLiteral("下一步"), view(), [this] { gotoNextBtnClick(); });
  // Called once by hand so the button's colour matches the field before any edit, since
  // textChanged only fires on later changes.
  textFieldValueChange();
  // Places the widgets now, because any layout pass before this point found nothing to place.
  viewDidLayoutSubviews();
}

void WithdrawViewController::viewDidLayoutSubviews() {
  // Layout can run before viewDidLoad has created the widgets, and until then there is nothing to
  // place.
  if (!card_) return;
  const int w = view()->width();
  cardRow_->setGeometry(0, 15, w, 48);
  card_->setGeometry(0, 15 + 48 + 12, w, 48);
  // The widgets stack from the top: the card row at 15 (48 high), a 12-pixel gap, the amount row
  // at 75, then the button 32 below it at 155, inset 24 on each side.
  gotoNextBtn_->setGeometry(24, 15 + 48 + 12 + 48 + 32, w - 48, 44);
}

void WithdrawViewController::textFieldValueChange() {
  gotoNextBtn_->setBackgroundColor(moneyTF_->text().isEmpty() ? moneyforms::notReadyColor() : moneyforms::readyColor());
}

WithdrawSMSCode* WithdrawViewController::gotoNextBtnClick() {
  // showOverWindow may answer null, in which case the labels and focus are skipped and null is
  // returned.
  WithdrawSMSCode* entry = WithdrawSMSCode::showOverWindow(this);
  if (entry) {
    entry->moneyLabel()->setText(QStringLiteral("提现金额 ¥%1").arg(moneyTF_->text()));
    entry->telLabel()->setText(QStringLiteral("验证码已发送至您的手机"));
  }
  // The first box takes focus only after the keyboard call, so nothing after it moves focus off
  // the code.
  baseKeyBoradAllHidClick();
  if (entry) entry->box(0)->setFocus();
  return entry;
}

void WithdrawViewController::smsCodeSuccess() {
  if (platform::NavigationController* nav = navigationController())
    nav->pushViewController(new WithdrawResultViewController(), true);
}

void WithdrawViewController::gotoBankCardList() {
  if (platform::NavigationController* nav = navigationController())
    nav->pushViewController(new BankCardListViewController(), true);
}
