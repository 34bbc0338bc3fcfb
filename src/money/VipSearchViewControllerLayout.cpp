// The purchase dates' views: a card of three captioned values and the tip below it.
#include "money/MoneyLook.h"
#include "money/VipSearchViewController.h"
#include "platform/AppStyle.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>

namespace {

using platform::style::font;
constexpr int kSearchMargin = 12;
// Height of each of the card's three rows. The separators, the captions and the values all step by
// it.
constexpr int kSearchRow = 52;
const char* const kSearchCaptions[] = {"购买日期", "支付金额", "到期日期"};

}  // namespace

void VipSearchViewController::buildViews() {
  fillScreenGrey(view());
  card_ = new PaintedView(
      [](QPainter& p, const QRect& r) {
        paintCard(p, r);
        p.setPen(QPen(platform::style::separator(), 0.5));
        // Lines are drawn only between rows: i = 1 and 2 give y 52.5 and 104.5. The half pixel
        // centres the 0.5-wide pen on the row boundary.
        for (int i = 1; i < 3; ++i) p.drawLine(QPointF(18, i * kSearchRow + 0.5), QPointF(r.width() - 8, i * kSearchRow + 0.5));
      },
      view());
  // The captions are not kept in members. They are tagged "caption" so that layoutViews can find
  // them again.
  for (const char* caption : kSearchCaptions)
    styledLabel(QString::fromUtf8(caption), font(15), platform::style::textSecondary(), card_)
        ->setObjectName(QStringLiteral("caption"));
  label1_ = styledLabel(QString(), font(15), platform::style::textPrimary(), card_, Qt::AlignRight | Qt::AlignVCenter);
  label2_ = styledLabel(QString(), font(15), moneylook::moneyOrange(), card_, Qt::AlignRight | Qt::AlignVCenter);
  label3_ = styledLabel(QString(), font(15), platform::style::textPrimary(), card_, Qt::AlignRight | Qt::AlignVCenter);
  label4_ = styledLabel(QString(), font(13), platform::style::textSecondary(), view());
  layoutViews();
}

void VipSearchViewController::layoutViews() {
  const int inner = view()->width() - 2 * kSearchMargin;
  // Three rows plus 6: 3 * 52 + 6 = 162 high.
  card_->setGeometry(kSearchMargin, 12, inner, 3 * kSearchRow + 6);
  const QList<QLabel*> captions = card_->findChildren<QLabel*>(QStringLiteral("caption"));
  QLabel* const values[] = {label1_, label2_, label3_};
  for (int i = 0; i < 3; ++i) {
    if (i < captions.size()) captions[i]->setGeometry(18, i * kSearchRow, 100, kSearchRow);
    // The values column starts at x 120 and is inner - 138 wide, so it ends 18 from the card's
    // right edge, matching the captions' left inset.
    values[i]->setGeometry(120, i * kSearchRow, inner - 138, kSearchRow);
  }
  // The tip sits 16 below the card: 12 + 156 + 16 = 184.
  label4_->setGeometry(kSearchMargin + 6, 12 + 3 * kSearchRow + 16, inner - 12, 20);
}
