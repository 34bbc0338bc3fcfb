// The settings screen, the notification switch and the feedback form: their
// rows, fields and buttons.
#include "account/AccountForms.h"
#include "account/FeedBackViewController.h"
#include "account/PushStateViewController.h"
#include "account/SysSettingViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

// Height of each row on the settings card.
constexpr int kSettingsRow = 52;

}  // namespace

void SysSettingViewController::buildControls() {
  fillScreenGrey(view());
  // The card is a plain widget, filled by its three rows of 52 each.
  card_ = new QWidget(view());
  pushRow_ = new account::RowButton(QStringLiteral("消息通知"), card_);
  connect(pushRow_, &account::RowButton::clicked, this, [this] { xiaoxitongzhiClick(); });
  feedbackRow_ = new account::RowButton(QStringLiteral("意见反馈"), card_);
  connect(feedbackRow_, &account::RowButton::clicked, this, [this] { yijianfankuiClick(); });
  reviewRow_ = new account::RowButton(QStringLiteral("给我们好评"), card_);
  connect(reviewRow_, &account::RowButton::clicked, this, [this] { haopingClick(); });
  loginOutButton_ = filledButton(QStringLiteral("退出登录"), view(), 17, 23);
  // The sign-out button is a usual filled button, recoloured with the destructive colour.
  loginOutButton_->setBackgroundColor(platform::style::destructive());
  loginOutButton_->addTarget([this] { loginOutBtnClick(); });
  // Layout runs once now, because viewDidLayoutSubviews returns while card_ is null.
  viewDidLayoutSubviews();
}

void SysSettingViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  const int w = view()->width();
  // The rows run edge to edge on a card spanning 12 to 168. The sign-out button sits 40 below it,
  // at 12 + 156 + 40 = 208, inset 16 on each side.
  card_->setGeometry(0, 12, w, 3 * kSettingsRow);
  pushRow_->setGeometry(0, 0, w, kSettingsRow);
  feedbackRow_->setGeometry(0, kSettingsRow, w, kSettingsRow);
  reviewRow_->setGeometry(0, 2 * kSettingsRow, w, kSettingsRow);
  loginOutButton_->setGeometry(16, 12 + 3 * kSettingsRow + 40, w - 32, 46);
}

void PushStateViewController::buildControls() {
  fillScreenGrey(view());
  // The row is a plain white strip with no card corners.
  row_ = new PaintedView([](QPainter& p, const QRect& r) { p.fillRect(r, Qt::white); }, view());
  styledLabel(QStringLiteral("接收新消息通知"), platform::style::font(16), platform::style::textPrimary(), row_)
      ->setGeometry(16, 0, 200, 52);
  switchBtn_ = new account::SwitchView(row_);
  // The scale is set before the first layout reads the switch's size hint.
  switchBtn_->setScale(0.8);
  viewDidLayoutSubviews();
}

void PushStateViewController::viewDidLayoutSubviews() {
  if (!row_) return;
  const int w = view()->width();
  row_->setGeometry(0, 12, w, 52);
  const QSize s = switchBtn_->sizeHint();
  // The switch is placed 16 from the right edge and centred in the 52-high row. For example, a
  // 32-high hint gives y = (52 - 32) / 2 = 10.
  switchBtn_->setGeometry(w - 16 - s.width(), (52 - s.height()) / 2, s.width(), s.height());
}

void FeedBackViewController::buildControls() {
  fillScreenGrey(view());
  card_ = cardView(view());
  textView_ = new QPlainTextEdit(card_);
  textView_->setFrameShape(QFrame::NoFrame);
  textView_->setFont(platform::style::font(15));
  // The background is transparent so the card shows through the text area.
  textView_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
  // The counter starts out showing kLimit.
  numLabel_ = styledLabel(QString::number(kLimit), platform::style::font(13), platform::style::textSecondary(), card_,
                          Qt::AlignRight | Qt::AlignVCenter);
  sendButton_ = filledButton(QStringLiteral("提交"), view(), 17, 23);
  sendButton_->addTarget([this] { sendBtnClick(); });
  viewDidLayoutSubviews();
}

void FeedBackViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  const int inner = view()->width() - 32;
  card_->setGeometry(16, 16, inner, 220);
  textView_->setGeometry(10, 8, inner - 20, 180);
  numLabel_->setGeometry(inner - 110, 190, 96, 22);
  // The button at y 260 sits 24 below the card's bottom edge (16 + 220 = 236). Inside the card,
  // the text area spans 8 to 188, leaving 190 to 212 for the counter under it.
  sendButton_->setGeometry(16, 260, inner, 46);
}
