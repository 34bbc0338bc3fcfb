// The nickname and password forms: their fields on a card and the send button.
#include "account/AccountForms.h"
#include "account/ModifyPassWordViewController.h"
#include "account/ModifyViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLineEdit>
#include <QPainter>

namespace {

// Both forms share this margin on each side of the card and the send button. A 375-wide view gives
// an inner width of 375 - 32 = 343.
constexpr int kModifyMargin = 16;
constexpr int kModifyRowHeight = 52;

// Draws the card, then a hairline at 52, 104 and so on while y is below the height minus 8. The
// one-row nickname card, 56 high, gets no line, since 52 is not below 48. The two-row password
// card, 108 high, gets one line at 52, since 104 is not below 100.
void paintRows(QPainter& p, const QRect& r) {
  paintCard(p, r, 12);
  p.setPen(QPen(platform::style::separator(), 0.5));
  for (int y = kModifyRowHeight; y < r.height() - 8; y += kModifyRowHeight)
    p.drawLine(QPointF(16, y + 0.5), QPointF(r.width() - 2, y + 0.5));
}

}  // namespace

// The layout is run once here, after the controls exist, because viewDidLayoutSubviews returns at
// once while card_ is null.
void ModifyViewController::buildModifyForm(const QString& placeholder) {
  fillScreenGrey(view());
  card_ = new PaintedView(paintRows, view());
  nickNameTF_ = account::formField(placeholder, card_);
  sendButton_ = filledButton(QStringLiteral("保存"), view(), 17, 23);
  sendButton_->addTarget([this] { sendBtnClick(); });
  viewDidLayoutSubviews();
}

void ModifyViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  const int inner = view()->width() - 2 * kModifyMargin;
  card_->setGeometry(kModifyMargin, 24, inner, kModifyRowHeight + 4);
  // The field is inset 16 on each side of the card, so an inner width of 343 gives a field 311
  // wide.
  nickNameTF_->setGeometry(16, 0, inner - 32, kModifyRowHeight);
  sendButton_->setGeometry(kModifyMargin, 24 + kModifyRowHeight + 28, inner, 46);
}

void ModifyPassWordViewController::buildPasswordForm() {
  fillScreenGrey(view());
  card_ = new PaintedView(paintRows, view());
  oldTF_ = account::formField(QStringLiteral("请输入旧密码"), card_);
  oldTF_->setEchoMode(QLineEdit::Password);
  xinTF_ = account::formField(QStringLiteral("请输入新密码(至少6位)"), card_);
  xinTF_->setEchoMode(QLineEdit::Password);
  showPasswordButton_ = account::passwordToggle(card_, [this] { showPassWordClick(); });
  sendButton_ = filledButton(QStringLiteral("保存"), view(), 17, 23);
  sendButton_->addTarget([this] { sendBtnClick(); });
  viewDidLayoutSubviews();
}

void ModifyPassWordViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  const int inner = view()->width() - 2 * kModifyMargin;
  card_->setGeometry(kModifyMargin, 24, inner, 2 * kModifyRowHeight + 4);
  oldTF_->setGeometry(16, 0, inner - 32, kModifyRowHeight);
  // The new-password field leaves 52 at the right for the reveal button. It is 343 - 68 = 275 wide
  // and ends at 291. The 36-square button sits at 295, 8 below the row top, so it is centred in
  // the 52-high row.
  xinTF_->setGeometry(16, kModifyRowHeight, inner - 16 - 52, kModifyRowHeight);
  showPasswordButton_->setGeometry(inner - 48, kModifyRowHeight + 8, 36, 36);
  // The button sits 28 below the two-row card: 24 + 104 + 28 = 156.
  sendButton_->setGeometry(kModifyMargin, 24 + 2 * kModifyRowHeight + 28, inner, 46);
}
