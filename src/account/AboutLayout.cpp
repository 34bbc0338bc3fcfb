// The about screen and the manual: the logo, the three texts of the service,
// the dial and manual buttons; the manual's three rows.
#include "account/AboutVLViewController.h"
#include "account/AccountForms.h"
#include "account/UseAgreementViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>

using platform::style::font;

// Every widget is parented to view() or the card. The dial button is wired to dianhuanClick and
// the manual row to clickUse, and a first layout runs at once.
void AboutVLViewController::buildControls() {
  fillScreenGrey(view());
  logo_ = new platform::ImageView(QStringLiteral("login_logo"), view());
  card_ = cardView(view());
  // The layout's own texts until the service's arrive.
  label1_ = styledLabel(QStringLiteral("Velko：寄快递，查快递。"), font(14), platform::style::textPrimary(), card_,
                        Qt::AlignLeft | Qt::AlignTop);
  label1_->setWordWrap(true);
  label2_ = styledLabel(QStringLiteral("Velko公众号:"), font(14), platform::style::textSecondary(), card_);
  telCaption_ = styledLabel(QStringLiteral("客服电话:"), font(14), platform::style::textSecondary(), card_);
  // The telephone label starts empty; only the service's serviceTel fills it.
  label3_ = styledLabel(QString(), font(14), platform::style::brandBlue(), card_);
  dialButton_ = filledButton(QStringLiteral("拨打客服电话"), view(), 16, 21);
  dialButton_->addTarget([this] { dianhuanClick(); });
  manualButton_ = new account::RowButton(QStringLiteral("操作手册"), view());
  connect(manualButton_, &account::RowButton::clicked, this, [this] { clickUse(); });
  viewDidLayoutSubviews();
}

// Before buildControls, card_ is null and nothing is placed. For a width of 375: inner is 343, the
// description is 311 wide and the logo sits at x 149. A heightForWidth of 0 or less falls back to
// 40. With 40, the card spans y 116..256, the dial button starts at 272 and the manual row starts
// at 332.
void AboutVLViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  const int w = view()->width();
  const int inner = w - 32;
  logo_->setGeometry((w - 76) / 2, 24, 76, 76);
  // heightForWidth is asked for twice: once for the test and once for the value.
  const int textHeight = label1_->heightForWidth(inner - 32) > 0 ? label1_->heightForWidth(inner - 32) : 40;
  card_->setGeometry(16, 116, inner, textHeight + 100);
  label1_->setGeometry(16, 14, inner - 32, textHeight);
  label2_->setGeometry(16, textHeight + 24, inner - 32, 24);
  telCaption_->setGeometry(16, textHeight + 54, 80, 24);
  label3_->setGeometry(96, textHeight + 54, inner - 112, 24);
  dialButton_->setGeometry(16, 116 + textHeight + 116, inner, 42);
  manualButton_->setGeometry(0, 116 + textHeight + 176, w, 52);
}

// The titles, rows and handlers share the same index order: 0 is the order guide, 1 and 2 are the
// two carriers' notes.
void UseAgreementViewController::buildControls() {
  fillScreenGrey(view());
  const char* const titles[] = {"用户下单指南", "顺丰速运寄件说明", "德邦快递寄件说明"};
  for (int i = 0; i < 3; ++i) buttons_[i] = new account::RowButton(QString::fromUtf8(titles[i]), view());
  connect(buttons_[0], &account::RowButton::clicked, this, [this] { clickUser(); });
  connect(buttons_[1], &account::RowButton::clicked, this, [this] { clickShunfeng(); });
  connect(buttons_[2], &account::RowButton::clicked, this, [this] { clickDebang(); });
  viewDidLayoutSubviews();
}

void UseAgreementViewController::viewDidLayoutSubviews() {
  // A layout pass that comes before buildControls finds no rows and returns.
  if (!buttons_[0]) return;
  // Each row is 52 tall on a 53 step, which leaves a 1-pixel gap: y 12, 65 and 118.
  for (int i = 0; i < 3; ++i) buttons_[i]->setGeometry(0, 12 + i * 53, view()->width(), 52);
}
