// The payment screen's views: the amount card (the typed amount and the
// wallet balance), the three method rows with their marks (Alipay first; the
// panel "更多支付方式" covers the other two until it is tapped away), and the
// pay button.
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
// The outer margin of both cards and of the pay button.
constexpr int kPayMargin = 12;
// The card holds the caption at 14, the amount row from 40 to 84 and the balance line from 90 to
// 110.
constexpr int kAmountCard = 124;
// The method card is three of these rows plus 6, that is 198.
constexpr int kPayRow = 64;

void paintDownChevron(QPainter& p, const QRect& r) {
  p.setPen(QPen(platform::style::textSecondary(), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF c = QRectF(r).center();
  // A V-shaped mark 10 wide and 5 high, drawn around the centre of the rect.
  p.drawPolyline(QPolygonF{c + QPointF(-5, -2.5), c + QPointF(0, 2.5), c + QPointF(5, -2.5)});
}

}  // namespace

void PayOnlineViewController::buildControls() {
  loadMoneyArtwork();
  fillScreenGrey(view());
  addViewClickHidKeyBorad();

  amountCard_ = cardView(view());
  QLabel* caption = styledLabel(QStringLiteral("支付金额"), font(14), platform::style::textSecondary(), amountCard_);
  // layoutControls finds these labels by object name. If the name changed, findChild would return
  // null there.
  caption->setObjectName(QStringLiteral("amountCaption"));
  QLabel* yuan = styledLabel(QStringLiteral("¥"), font(28, QFont::DemiBold), platform::style::textPrimary(), amountCard_);
  yuan->setObjectName(QStringLiteral("yuan"));
  fldPrice_ = platform::makeTextField(platform::TextFieldLook()
                                          .placeholder(QStringLiteral("请输入运费金额"))
                                          .font(font(30, QFont::DemiBold))
                                          .textColour(QColor(0x22, 0x22, 0x22))
                                          .keyboard(Qt::ImhFormattedNumbersOnly),
                                      amountCard_);
  // The dashes stay until the 1034 reply fills in the balance.
  labYue_ = styledLabel(QStringLiteral("账户余额¥--"), font(13), moneylook::moneyOrange(), amountCard_);

  methodCard_ = moneylook::methodCard(view(), kPayRow);
  // Each row hands its mark back through the pointer argument: icon3_ is Alipay, icon2_ WeChat Pay
  // and icon1_ the wallet, which matches the tags "3", "2" and "1" in choose.
  rowAlipay_ = moneylook::methodRow(QStringLiteral("pay_alipay"), QStringLiteral("支付宝"), QStringLiteral("推荐支付宝用户使用"),
                         &icon3_, methodCard_);
  rowAlipay_->addTarget([this] { clickAlipay(); });
  rowWechat_ = moneylook::methodRow(QStringLiteral("pay_wechat"), QStringLiteral("微信支付"), QStringLiteral("使用微信安全支付"),
                         &icon2_, methodCard_);
  rowWechat_->addTarget([this] { clickWechat(); });
  rowWallet_ = moneylook::methodRow(QStringLiteral("pay_wallet"), QStringLiteral("钱包余额"), QStringLiteral("短信验证码确认"),
                         &icon1_, methodCard_);
  rowWallet_->addTarget([this] { clickMyWallet(); });
  // Alipay's mark is left out here because viewDidLoad sets it selected.
  for (platform::ImageView* icon : {icon1_, icon2_}) setIconStateNormal(icon);

  // The panel is created after the rows, so it stacks above them and covers the lower two.
  viewMore_ = moneylook::panel(methodCard_, 12);
  btnMore_ = new platform::Button(viewMore_);
  btnMore_->setTitle(QStringLiteral("更多支付方式"));
  btnMore_->setTitleColor(platform::style::textSecondary());
  btnMore_->setTitleFont(font(14));
  btnMore_->addTarget([this] { clickMore(); });
  auto* chevron = new PaintedView(paintDownChevron, btnMore_);
  chevron->setObjectName(QStringLiteral("moreChevron"));
  // The chevron lets taps through to btnMore_, so a tap on it also removes the panel.
  chevron->setAttribute(Qt::WA_TransparentForMouseEvents);

  btnPay_ = filledButton(QStringLiteral("确认支付"), view(), 17, 22);
  btnPay_->addTarget([this] { clickPay(); });
}

void PayOnlineViewController::layoutControls() {
  const int w = view()->width(), h = view()->height();
  const int inner = w - 2 * kPayMargin;
  amountCard_->setGeometry(kPayMargin, 12, inner, kAmountCard);
  amountCard_->findChild<QLabel*>(QStringLiteral("amountCaption"))->setGeometry(18, 14, 200, 20);
  amountCard_->findChild<QLabel*>(QStringLiteral("yuan"))->setGeometry(18, 40, 24, 44);
  fldPrice_->setGeometry(46, 40, inner - 64, 44);
  labYue_->setGeometry(18, 90, inner - 36, 20);

  // The method card starts at 12 + 124 + 12 = 148.
  methodCard_->setGeometry(kPayMargin, 12 + kAmountCard + 12, inner, 3 * kPayRow + 6);
  int y = 0;
  for (platform::Button* row : {rowAlipay_, rowWechat_, rowWallet_}) {
    // The rows sit at y 1, 65 and 129 in the order Alipay, WeChat Pay, wallet, each 63 high, so a
    // 1-pixel gap shows between them.
    row->setGeometry(4, y + 1, inner - 8, kPayRow - 1);
    y += kPayRow;
  }
  // Every mark gets the same rect inside its own row, 52 from the right edge, because each mark is
  // a child of its row.
  for (platform::ImageView* mark : {icon1_, icon2_, icon3_}) mark->setGeometry(inner - 8 - 44, 10, 44, 44);
  // Starting at 65 and 128 high, the panel covers exactly the WeChat Pay and wallet rows.
  viewMore_->setGeometry(4, kPayRow + 1, inner - 8, 2 * kPayRow);
  btnMore_->setGeometry(0, 0, inner - 8, 2 * kPayRow);
  // The chevron is centred across the button, 12 below its middle.
  btnMore_->findChild<QWidget*>(QStringLiteral("moreChevron"))->setGeometry((inner - 8) / 2 - 10, kPayRow + 12, 20, 16);

  // The pay button sits at y 376 or lower: 12 + 124 + 24 + 192 + 24 = 376. In an 800-high view, h
  // - 84 = 716 wins and the button rests near the bottom.
  btnPay_->setGeometry(kPayMargin + 8, std::max(12 + kAmountCard + 24 + 3 * kPayRow + 24, h - 84), inner - 16, 44);
}
