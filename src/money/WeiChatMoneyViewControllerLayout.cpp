// The withdrawal screen's views: the bound WeChat account, the amount card
// with its tip, the withdraw button and the agreement link under it.
#include <QLabel>
#include <QLineEdit>

#include "money/MoneyForms.h"
#include "money/MoneyLook.h"
#include "money/WeiChatMoneyViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

using platform::style::font;

// The three plain labels are kept only through their object names and are looked up by those names
// in viewDidLayoutSubviews, so the names here and there must match. The other views are kept in
// members.
void WeiChatMoneyViewController::buildControls() {
  fillScreenGrey(view());
  card_ = cardView(view());
  QLabel* to = styledLabel(QStringLiteral("提现到微信账户"), font(14), platform::style::textSecondary(), card_);
  to->setObjectName(QStringLiteral("to"));
  nickNameLabel_ = styledLabel(QString(), font(16, QFont::Medium), platform::style::textPrimary(), card_,
                               Qt::AlignRight | Qt::AlignVCenter);
  QLabel* caption = styledLabel(QStringLiteral("提现金额"), font(14), platform::style::textSecondary(), card_);
  caption->setObjectName(QStringLiteral("caption"));
  QLabel* yuan = styledLabel(QStringLiteral("¥"), font(28, QFont::DemiBold), platform::style::textPrimary(), card_);
  yuan->setObjectName(QStringLiteral("yuan"));
  // The number keyboard is only an input-method hint; the amount text is limited by
  // textFieldValueChange, not here.
  moneyTF_ = platform::makeTextField(platform::TextFieldLook()
                                         .font(font(24, QFont::DemiBold))
                                         .textColour(QColor(0x22, 0x22, 0x22))
                                         .keyboard(Qt::ImhFormattedNumbersOnly),
                                     card_);
  labTip_ = styledLabel(QStringLiteral("提现将在1-3个工作日内到账，每日最多提现3次"), font(12),
                        platform::style::textSecondary(), card_);
  withdrawButton_ = filledButton(QStringLiteral("提现"), view(), 17, 22);
  // The buttons call straight back into the controller's actions.
  withdrawButton_->addTarget([this] { tixianClick(); });
  agreementButton_ = new platform::Button(view());
  agreementButton_->setTitle(QStringLiteral("《Velko提现协议》"));
  agreementButton_->setTitleColor(moneylook::moneyOrange());
  agreementButton_->setTitleFont(font(13));
  agreementButton_->addTarget([this] { clickAgreement(); });
}

// Layout can run before buildControls, when card_ is still null. Worked at a width of 375: inner
// is 351, and the card spans x 12 to 363. The nickname, amount field and tip all end at x 333, 18
// pixels inside the card's right edge.
void WeiChatMoneyViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  const int w = view()->width(), inner = w - 24;
  card_->setGeometry(12, 12, inner, 176);
  card_->findChild<QLabel*>(QStringLiteral("to"))->setGeometry(18, 12, 140, 36);
  nickNameLabel_->setGeometry(150, 12, inner - 168, 36);
  card_->findChild<QLabel*>(QStringLiteral("caption"))->setGeometry(18, 58, 200, 20);
  card_->findChild<QLabel*>(QStringLiteral("yuan"))->setGeometry(18, 84, 24, 44);
  moneyTF_->setGeometry(46, 84, inner - 64, 44);
  labTip_->setGeometry(18, 138, inner - 36, 20);
  // The button starts 24 below the card's bottom at 188. The agreement link is centred, for
  // example at x 87 when the width is 375.
  withdrawButton_->setGeometry(24, 212, w - 48, 44);
  agreementButton_->setGeometry((w - 200) / 2, 266, 200, 28);
}
