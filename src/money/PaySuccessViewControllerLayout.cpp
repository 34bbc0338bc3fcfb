// The success page's views: the order card (a tick and five captioned
// values), the card with the pay code's barcode and its text, and the tip.
#include "money/MoneyLook.h"
#include "money/PaySuccessViewController.h"
#include "platform/AppStyle.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>

namespace {

using platform::style::font;
// The side margin of both cards and, plus 10, of the tip.
constexpr int kPaidMargin = 12;
constexpr int kHead = 64;
// Five rows of 34 under a 64-high head make the order card 64 + 170 + 12 = 246 high.
constexpr int kPaidRow = 34;
// The caption order must match the values array in layoutViews, because the two are paired by
// index.
const char* const kPaidCaptions[] = {"运单号", "物品信息", "下单渠道", "下单时间", "支付金额"};

void paintPaidTick(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2E, 0x9E, 0x5B));
  // The 1-pixel inset keeps the antialiased rim of the circle inside the widget.
  p.drawEllipse(QRectF(r).adjusted(1, 1, -1, -1));
  p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF c = QRectF(r).center();
  p.drawPolyline(QPolygonF{c + QPointF(-7, 0), c + QPointF(-2, 5), c + QPointF(7, -5)});
}

}  // namespace

void PaySuccessViewController::buildViews() {
  fillScreenGrey(view());
  card_ = cardView(view());
  auto* tick = new PaintedView(paintPaidTick, card_);
  tick->setObjectName(QStringLiteral("tick"));
  styledLabel(QStringLiteral("支付成功"), font(18, QFont::DemiBold), platform::style::textPrimary(), card_)
      ->setObjectName(QStringLiteral("heading"));
  // All five labels share the name "caption". findChildren returns them in child order, which is
  // their creation order here, so each lines up with its value.
  for (const char* caption : kPaidCaptions)
    styledLabel(QString::fromUtf8(caption), font(14), platform::style::textSecondary(), card_)
        ->setObjectName(QStringLiteral("caption"));
  // The value labels are right-aligned and take their text later from showOrder.
  const auto value = [this](const QColor& colour) {
    return styledLabel(QString(), font(14), colour, card_, Qt::AlignRight | Qt::AlignVCenter);
  };
  orderNumber_ = value(platform::style::textPrimary());
  heavy_ = value(platform::style::textPrimary());
  labway_ = value(platform::style::textPrimary());
  time_ = value(platform::style::textPrimary());
  price_ = value(moneylook::moneyOrange());

  codeCard_ = cardView(view());
  styledLabel(QStringLiteral("支付码"), font(14), platform::style::textSecondary(), codeCard_, Qt::AlignCenter)
      ->setObjectName(QStringLiteral("codeCaption"));
  imageTiaotiao_ = new platform::ImageView(codeCard_);
  labTiaoMa_ = styledLabel(QString(), font(18, QFont::DemiBold), platform::style::textPrimary(), codeCard_, Qt::AlignCenter);
  labTip_ = styledLabel(QStringLiteral("请向快递员出示支付码，扫码核销后完成寄件"), font(13),
                        platform::style::textSecondary(), view(), Qt::AlignCenter);
  labTip_->setWordWrap(true);
  // A first layout happens here so the cards have frames before any layout pass.
  layoutViews();
}

void PaySuccessViewController::layoutViews() {
  const int inner = view()->width() - 2 * kPaidMargin;
  const int cardHeight = kHead + 5 * kPaidRow + 12;
  card_->setGeometry(kPaidMargin, 12, inner, cardHeight);
  card_->findChild<QWidget*>(QStringLiteral("tick"))->setGeometry(18, 16, 32, 32);
  card_->findChild<QLabel*>(QStringLiteral("heading"))->setGeometry(60, 16, 200, 32);
  const QList<QLabel*> captions = card_->findChildren<QLabel*>(QStringLiteral("caption"));
  QLabel* const values[] = {orderNumber_, heavy_, labway_, time_, price_};
  for (int i = 0; i < 5; ++i) {
    const int y = kHead + i * kPaidRow;
    // The guard keeps a missing caption from indexing past the list; the values are placed anyway.
    if (i < captions.size()) captions[i]->setGeometry(18, y, 90, kPaidRow);
    values[i]->setGeometry(110, y, inner - 128, kPaidRow);
  }
  const int codeTop = 12 + cardHeight + 12;
  // 36 for the caption plus the 80-high barcode plus 40 for the code text gives 156.
  const int codeHeight = 36 + kBarcodeHeight + 40;
  codeCard_->setGeometry(kPaidMargin, codeTop, inner, codeHeight);
  codeCard_->findChild<QLabel*>(QStringLiteral("codeCaption"))->setGeometry(0, 8, inner, 24);
  // The barcode is centred, for example at x 38 when inner is 376.
  imageTiaotiao_->setGeometry((inner - kBarcodeWidth) / 2, 36, kBarcodeWidth, kBarcodeHeight);
  labTiaoMa_->setGeometry(0, 36 + kBarcodeHeight + 6, inner, 28);
  // The tip is 36 high normally and 10 in coupon mode, where it is hidden anyway.
  labTip_->setGeometry(kPaidMargin + 10, codeTop + codeHeight + 10, inner - 20, tipHeigh_);
}
