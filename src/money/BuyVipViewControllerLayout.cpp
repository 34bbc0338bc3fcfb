// The purchase screen's views: the membership card (name, price, term), the
// invitation-code row, the balance line, the three method rows (Alipay
// first; "更多支付方式" covers the other two until it is tapped away, and a
// greyed row stands in for the wallet when the balance is too small) and the
// pay button.
#include "money/BuyVipViewController.h"
#include "money/MoneyArtwork.h"
#include "money/MoneyLook.h"
#include "money/PayOnlineViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/TextField.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

using platform::style::font;
// Pixel sizes: screen margin, price-card height, invitation-row height and the height of each
// method row.
constexpr int kBuyMargin = 12;
constexpr int kPriceCard = 112;
constexpr int kCodeRow = 52;
constexpr int kBuyRow = 64;

// The row's mark follows the button's selected state.
void followSelection(platform::Button* row) {
  // Finds the mark by the object name buildViews gives each row's mark.
  auto* mark = row->findChild<platform::ImageView*>(QStringLiteral("mark"));
  mark->setImageNamed(QString::fromUtf8(row->isSelected() ? PayOnlineViewController::kSelectedImage
                                                          : PayOnlineViewController::kNormalImage));
}

}  // namespace

void BuyVipViewController::buildViews() {
  loadMoneyArtwork();
  fillScreenGrey(view());

  priceCard_ = cardView(view());
  label1_ = styledLabel(QStringLiteral("Velko会员"), font(18, QFont::DemiBold), platform::style::textPrimary(), priceCard_);
  label2_ = styledLabel(QStringLiteral("价格:"), font(15), moneylook::moneyOrange(), priceCard_);
  label3_ = styledLabel(QStringLiteral("使用期限:"), font(14), platform::style::textSecondary(), priceCard_);

  shareCodeView_ = cardView(view());
  shareCodeLabel_ = styledLabel(QStringLiteral("邀请码"), font(15), platform::style::textPrimary(), shareCodeView_);
  shareCodeTF_ = platform::makeTextField(platform::TextFieldLook()
                                             .placeholder(QStringLiteral("请输入邀请人的邀请码"))
                                             .textColour(QColor(0x22, 0x22, 0x22)),
                                         shareCodeView_);

  yueLabel_ = styledLabel(QString(), font(13), moneylook::moneyOrange(), view());

  methodCard_ = moneylook::methodCard(view(), kBuyRow);
  // methodRow hands back each row's mark through this out-parameter. Each mark is named straight
  // after its call, before the next row reuses the pointer.
  platform::ImageView* mark = nullptr;
  alibtn_ = moneylook::methodRow(QStringLiteral("pay_alipay"), QStringLiteral("支付宝"),
                                 QStringLiteral("推荐支付宝用户使用"), &mark, methodCard_);
  mark->setObjectName(QStringLiteral("mark"));
  weichatbtn_ = moneylook::methodRow(QStringLiteral("pay_wechat"), QStringLiteral("微信支付"),
                                     QStringLiteral("使用微信安全支付"), &mark, methodCard_);
  mark->setObjectName(QStringLiteral("mark"));
  qianbaobtn_ = moneylook::methodRow(QStringLiteral("pay_wallet"), QStringLiteral("钱包余额"),
                                     QStringLiteral("短信验证码确认"), &mark, methodCard_);
  mark->setObjectName(QStringLiteral("mark"));
  alibtn_->addTarget([this] { aliClick(); });
  weichatbtn_->addTarget([this] { weichatClick(); });
  qianbaobtn_->addTarget([this] { qianbaoClick(); });

  wirteBackView_ = new QWidget(methodCard_);
  auto* walletLogo = new platform::ImageView(QStringLiteral("pay_wallet"), wirteBackView_);
  walletLogo->setGeometry(16, 16, 32, 32);
  walletLogo->setEnabled(false);
  styledLabel(QStringLiteral("钱包余额"), font(16), QColor(190, 190, 190), wirteBackView_)->setGeometry(60, 12, 200, 22);
  styledLabel(QStringLiteral("余额不足，暂不能使用"), font(12), QColor(190, 190, 190), wirteBackView_)
      ->setGeometry(60, 34, 220, 18);

  // Created after the rows, the panel stacks above them inside the method card. layoutViews puts
  // it over the second and third rows.
  viewMore_ = moneylook::panel(methodCard_, 12);
  btnMore_ = new platform::Button(viewMore_);
  btnMore_->setTitle(QStringLiteral("更多支付方式"));
  btnMore_->setTitleColor(platform::style::textSecondary());
  btnMore_->setTitleFont(font(14));
  btnMore_->addTarget([this] { clickMore(); });

  // Pay triggers gotoPayClick, which goes through tapToPay before any order is created.
  btnPay_ = filledButton(QStringLiteral("确认支付"), view(), 17, 22);
  btnPay_->addTarget([this] { gotoPayClick(); });
}

void BuyVipViewController::refreshMarks() {
  for (platform::Button* row : {alibtn_, weichatbtn_, qianbaobtn_}) followSelection(row);
}

void BuyVipViewController::layoutViews() {
  const int w = view()->width(), h = view()->height();
  const int inner = w - 2 * kBuyMargin;
  // y is the next free top. With a width of 375, inner is 351: the price card takes 12 to 124, the
  // code row starts at 136, the balance line at 200 and the method card at 228 (198 high). The pay
  // button's top is then at least 450.
  int y = 12;
  priceCard_->setGeometry(kBuyMargin, y, inner, kPriceCard);
  label1_->setGeometry(18, 14, inner - 36, 26);
  label2_->setGeometry(18, 46, inner - 36, 22);
  label3_->setGeometry(18, 74, inner - 36, 22);
  y += kPriceCard + 12;
  shareCodeView_->setGeometry(kBuyMargin, y, inner, kCodeRow);
  shareCodeLabel_->setGeometry(18, 0, 70, kCodeRow - 4);
  shareCodeTF_->setGeometry(88, 0, inner - 106, kCodeRow - 4);
  // A hidden code row takes no space, so everything below moves up by 64.
  if (!shareCodeView_->isHidden()) y += kCodeRow + 12;
  yueLabel_->setGeometry(kBuyMargin + 6, y, inner - 12, 22);
  y += 28;
  methodCard_->setGeometry(kBuyMargin, y, inner, 3 * kBuyRow + 6);
  int rowY = 0;
  for (platform::Button* row : {alibtn_, weichatbtn_, qianbaobtn_}) {
    row->setGeometry(4, rowY + 1, inner - 8, kBuyRow - 1);
    // Each mark sits at the right edge of its row, at x = inner - 52.
    row->findChild<platform::ImageView*>(QStringLiteral("mark"))->setGeometry(inner - 8 - 44, 10, 44, 44);
    rowY += kBuyRow;
  }
  wirteBackView_->setGeometry(qianbaobtn_->geometry());
  // The panel starts one row down and covers exactly the WeChat and wallet rows, from y 65 to 193.
  viewMore_->setGeometry(4, kBuyRow + 1, inner - 8, 2 * kBuyRow);
  btnMore_->setGeometry(0, 0, inner - 8, 2 * kBuyRow);
  y += 3 * kBuyRow + 6;
  // The pay button sits 84 above the bottom on a tall enough screen; otherwise it goes 24 below
  // the method card so the two never overlap.
  btnPay_->setGeometry(kBuyMargin + 8, std::max(y + 24, h - 84), inner - 16, 44);
}
