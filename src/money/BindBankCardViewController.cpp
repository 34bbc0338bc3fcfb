#include "money/BindBankCardViewController.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

#include "money/MoneyForms.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

namespace {
constexpr int kRow = 49;
}

BindBankCardViewController::BindBankCardViewController() = default;

void BindBankCardViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  fillScreenGrey(view());
  addViewClickHidKeyBorad();
  card_ = new PaintedView(
      [](QPainter& p, const QRect& r) {
        p.fillRect(r, Qt::white);
        for (int i = 1; i < 3; ++i)
          p.fillRect(QRect(16, i * kRow - 1, r.width() - 16, 1), platform::style::separator());
      },
      view());
  const int w = view()->width();
  bankNameTF_ = moneyforms::formRow(QStringLiteral("开户银行"), QStringLiteral("请输入开户银行"), card_, 0, w);
  cardNumberTF_ = moneyforms::formRow(QStringLiteral("卡号"), QStringLiteral("请输入银行卡号"), card_, kRow, w);
  cardOwnerTF_ = moneyforms::formRow(QStringLiteral("持卡人"), QStringLiteral("请输入持卡人姓名"), card_, 2 * kRow, w);
  for (QLineEdit* f : {bankNameTF_, cardNumberTF_, cardOwnerTF_}) f->installEventFilter(this);
  submit_ = moneyforms::colourButton(QStringLiteral("提交"), view(), [this] { sendupclick(); });
  viewDidLayoutSubviews();
}

void BindBankCardViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  const int w = view()->width();
  card_->setGeometry(0, toplayout_, w, 3 * kRow - 1);
  submit_->setGeometry(24, toplayout_ + 3 * kRow + 32, w - 48, 44);
}

bool BindBankCardViewController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* field = qobject_cast<QLineEdit*>(watched)) textFieldShouldBeginEditing(field);
  } else if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched)) {
    keyboardWillBeHidden();
  }
  return BaseViewController::eventFilter(watched, event);
}

bool BindBankCardViewController::textFieldShouldBeginEditing(QLineEdit* field) {
  // Only a short screen needs the form lifted over the keyboard.
  const int screenHeight = platform::mainScreenBounds().height();
  if (screenHeight == 480) {
    if (field == cardNumberTF_)
      toplayout_ = -80;
    else if (field == cardOwnerTF_)
      toplayout_ = -120;
  } else if (screenHeight == 568 && field == cardOwnerTF_) {
    toplayout_ = -15;
  }
  viewDidLayoutSubviews();
  return true;
}

void BindBankCardViewController::keyboardWillBeHidden() {
  toplayout_ = kRestingTop;
  viewDidLayoutSubviews();
}

void BindBankCardViewController::sendupclick() {
  if (platform::NavigationController* nav = navigationController()) nav->popToRootViewController(true);
}
