// The check-code pop-up: a dimmed backdrop that hides the keyboard when
// tapped, and the central box with the heading, the amount, the code field in
// its bordered box beside the code button, and the confirm button.
#include "money/MoneyLook.h"
#include "money/WalletPayDetail.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/CodeCountdown.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

// Every text in the box uses the app's font, at the given size and weight.
QFont boxFont(int points, QFont::Weight weight = QFont::Normal) { return platform::style::font(points, weight); }
constexpr int kBoxWidth = 300;
constexpr int kBoxHeight = 268;
const QColor kPriceColour(255, 183, 113);

}  // namespace

void WalletPayDetail::buildViews() {
  // A full-size backdrop that dims the owner's view. Tapping outside the box clears the field's
  // focus, and the FocusOut lowers the box again through eventFilter.
  auto* hid = new platform::Button(this);
  hid->setBackgroundColor(QColor(0, 0, 0, 128));
  hid->addTarget([this] { hidBtnClick(); });
  hidBtn_ = hid;

  box_ = moneylook::panel(this, 12);
  topLabel_ = styledLabel(QStringLiteral("钱包支付"), boxFont(17, QFont::DemiBold), platform::style::textPrimary(), box_,
                          Qt::AlignCenter);
  closeButton_ = new platform::Button(box_);
  closeButton_->setTitle(QStringLiteral("✕"));
  closeButton_->setTitleColor(platform::style::textSecondary());
  closeButton_->setTitleFont(boxFont(16));
  closeButton_->addTarget([this] { closeSlefClick(); });

  // The amount starts as a styled "￥0.00" (our own markup) until the owner
  // puts its text in (setPrice, plain).
  priceNumberLabel_ = styledLabel(QString(), boxFont(23), kPriceColour, box_, Qt::AlignCenter);
  // Rich text only for this initial markup. setPrice switches the label to plain text before
  // putting in the owner's amount.
  priceNumberLabel_->setTextFormat(Qt::RichText);
  priceNumberLabel_->setText(QStringLiteral("<span style=\"font-size:12pt\">%1</span><span style=\"font-size:23pt\">%2</span>")
                                 .arg(QStringLiteral("￥"), QStringLiteral("0.00")));
  hintLabel_ = styledLabel(QStringLiteral("验证码将以短信发送到您的手机"), boxFont(12), platform::style::textSecondary(),
                           box_, Qt::AlignCenter);

  kuangView_ = new PaintedView(
      [](QPainter& p, const QRect& r) {
        p.setPen(QPen(QColor(209, 209, 209), 0.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(r).adjusted(0.25, 0.25, -0.25, -0.25), 4, 4);
      },
      box_);
  textField_ = formTextField(QStringLiteral("请输入验证码"), kuangView_, 16);
  textField_->setInputMethodHints(Qt::ImhDigitsOnly);

  yzmBtn_ = new platform::Button(box_);
  yzmBtn_->setTitleColor(Qt::white);
  yzmBtn_->setTitleFont(boxFont(13));
  yzmBtn_->setCornerRadius(4);
  // The countdown exists before the code button gets its target, so sendSMS always finds it.
  countdown_ = std::make_unique<CodeCountdown>(yzmBtn_, this);
  countdown_->reset();
  yzmBtn_->addTarget([this] { sendSMS(); });

  bigBtn_ = filledButton(QStringLiteral("确认支付"), box_, 16, 21);
  bigBtn_->addTarget([this] { gotoNextBtnClick(); });
}

void WalletPayDetail::layoutViews() {
  // Resize events can arrive before buildViews has made the box. hidBtn_ is created before box_,
  // so it exists whenever box_ does.
  if (!box_) return;
  hidBtn_->setGeometry(rect());
  // The box is 300 wide, or 16 short of each side on narrow views. Example: 375 gives min(300,
  // 343) = 300; 320 gives 288.
  const int w = std::min(kBoxWidth, width() - 32);
  // Centred vertically, then shifted by centerViewY_. Example: height 667 gives (667 - 268) / 2 =
  // 199, and 89 while editing.
  box_->setGeometry((width() - w) / 2, (height() - kBoxHeight) / 2 + centerViewY_, w, kBoxHeight);
  topLabel_->setGeometry(44, 14, w - 88, 30);
  closeButton_->setGeometry(w - 44, 10, 36, 36);
  priceNumberLabel_->setGeometry(0, 54, w, 44);
  hintLabel_->setGeometry(0, 100, w, 20);
  const int codeButton = 120;
  // With w 300 the bordered box is 300 - 40 - 120 - 10 = 130 wide from x 20. The code button runs
  // from x 160 to 280, leaving a 10 gap.
  kuangView_->setGeometry(20, 134, w - 40 - codeButton - 10, 44);
  textField_->setGeometry(10, 0, kuangView_->width() - 20, 44);
  yzmBtn_->setGeometry(w - 20 - codeButton, 134, codeButton, 44);
  // The confirm button sits 66 above the box's bottom, at y 202.
  bigBtn_->setGeometry(20, kBoxHeight - 66, w - 40, 42);
}
