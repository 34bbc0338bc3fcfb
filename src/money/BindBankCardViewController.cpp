/*
 * Builds a three-row bank-card form and a submit button that pops to the root without sending
 * anything. The controller filters focus events on its three fields. Focusing one can raise the
 * form by changing toplayout_, depending on the screen height, and losing focus sets it back to
 * kRestingTop. Each change takes effect by calling viewDidLayoutSubviews again, which places the
 * card and button from toplayout_.
 */
#include "money/BindBankCardViewController.h"

#include <QEvent>
#include <QLineEdit>

#include "money/MoneyForms.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLook.h"

using moneyforms::kFormRow;

BindBankCardViewController::BindBankCardViewController() = default;

void BindBankCardViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  fillScreenGrey(view());
  addViewClickHidKeyBorad();
  card_ = moneyforms::formCard(3, view());
  const int w = view()->width();
  bankNameTF_ = moneyforms::formRow(QStringLiteral("开户银行"), QStringLiteral("请输入开户银行"), card_, 0, w);
  cardNumberTF_ = moneyforms::formRow(QStringLiteral("卡号"), QStringLiteral("请输入银行卡号"), card_, kFormRow, w);
  cardOwnerTF_ = moneyforms::formRow(QStringLiteral("持卡人"), QStringLiteral("请输入持卡人姓名"), card_, 2 * kFormRow, w);
  // Watching focus on all three fields lets eventFilter turn FocusIn into lifting the form and
  // FocusOut into resetting it.
  for (QLineEdit* f : {bankNameTF_, cardNumberTF_, cardOwnerTF_}) f->installEventFilter(this);
  submit_ = moneyforms::colourButton(QStringLiteral("提交"), view(), [this] { sendupclick(); });
  viewDidLayoutSubviews();
}

void BindBankCardViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  const int w = view()->width();
  // The card is 3 * kFormRow - 1 high, and the button's top leaves 32 below a full three rows.
  card_->setGeometry(0, toplayout_, w, 3 * kFormRow - 1);
  submit_->setGeometry(24, toplayout_ + 3 * kFormRow + 32, w - 48, 44);
}

bool BindBankCardViewController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* field = qobject_cast<QLineEdit*>(watched)) textFieldShouldBeginEditing(field);
  } else if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched)) {
    keyboardWillBeHidden();
  }
  // The base filter still runs and decides the result, so the focus event is not consumed here.
  return BaseViewController::eventFilter(watched, event);
}

bool BindBankCardViewController::textFieldShouldBeginEditing(QLineEdit* field) {
  // Only a short screen needs the form lifted over the keyboard.
  const int screenHeight = platform::mainScreenBounds().height();
  // On a 480-high screen the card-number field lifts the card to -80 and the holder field to -120.
  // On a 568-high screen only the holder field lifts it, to -15. In every other case toplayout_
  // keeps its current value.
  if (screenHeight == 480) {
    if (field == cardNumberTF_)
      toplayout_ = -80;
    else if (field == cardOwnerTF_)
      toplayout_ = -120;
  } else if (screenHeight == 568 && field == cardOwnerTF_) {
    toplayout_ = -15;
  }
  viewDidLayoutSubviews();
  // Always returns true, and eventFilter ignores the result.
  return true;
}

void BindBankCardViewController::keyboardWillBeHidden() {
  // Any watched field losing focus puts the form back at its resting top of 15.
  toplayout_ = kRestingTop;
  viewDidLayoutSubviews();
}

void BindBankCardViewController::sendupclick() {
  if (platform::NavigationController* nav = navigationController()) nav->popToRootViewController(true);
}
