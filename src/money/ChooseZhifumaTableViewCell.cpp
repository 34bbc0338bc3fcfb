/*
 * Shows one payment code as a white card on the screen's grey. The constructor builds every label
 * and the stamp image once, and only on the card. loadRow may then be called any number of times
 * on the same cell as the table reuses it, and each call overwrites every label and the stamp.
 * layoutSubviews places the children relative to the card's width, so the same cell fits any table
 * width.
 */
#include "money/ChooseZhifumaTableViewCell.h"

#include "money/BillRecords.h"
#include "money/MoneyArtwork.h"
#include "money/MoneyLook.h"
#include "platform/AppStyle.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>

ChooseZhifumaTableViewCell::ChooseZhifumaTableViewCell(const QString& reuseIdentifier)
    : platform::TableViewCell(reuseIdentifier) {
  // The artwork is loaded before any view is made, so the stamp names that loadRow later passes to
  // setImageNamed can be found.
  loadMoneyArtwork();
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(screenGrey());
  setSeparatorHidden(true);
  card_ = cardView(contentView());
  // The provider label fills its own background, so the Window colour set on its palette in
  // loadRow shows as the provider's coloured band.
  nameProvider_ = styledLabel(QString(), platform::style::font(13, QFont::DemiBold), Qt::white, card_, Qt::AlignCenter);
  nameProvider_->setAutoFillBackground(true);
  money_ = styledLabel(QString(), platform::style::font(22, QFont::DemiBold), moneylook::moneyOrange(), card_,
                       Qt::AlignRight | Qt::AlignVCenter);
  payNumber_ = styledLabel(QString(), platform::style::font(16, QFont::DemiBold), platform::style::textPrimary(), card_);
  orderNumber_ = styledLabel(QString(), platform::style::font(12), platform::style::textSecondary(), card_);
  time_ = styledLabel(QString(), platform::style::font(12), platform::style::textSecondary(), card_);
  jiaoyanma_ = styledLabel(QString(), platform::style::font(12), platform::style::textSecondary(), card_);
  labButie_ = styledLabel(QString(), platform::style::font(12), moneylook::moneyOrange(), card_, Qt::AlignRight | Qt::AlignVCenter);
  imageState_ = new platform::ImageView(card_);
}

void ChooseZhifumaTableViewCell::loadRow(const Json& record) {
  const PaymentCodeRow row = PaymentCodeRow::fromJson(record);
  nameProvider_->setText(row.providerName);
  QPalette pal = nameProvider_->palette();
  pal.setColor(QPalette::Window, row.providerColour);
  nameProvider_->setPalette(pal);
  // The amount is shown as given with "元" after it, so an amount of 12.5 reads "12.5元".
  money_->setText(QStringLiteral("%1元").arg(row.amount));
  payNumber_->setText(row.couponNum);
  orderNumber_->setText(row.orderId);
  time_->setText(row.date);
  jiaoyanma_->setText(QStringLiteral("校验码：%1").arg(row.checkCode));
  labButie_->setText(row.backAmount);
  // Every load sets the stamp: a reused cell must not keep the stamp of the
  // row it showed before (a used code looking usable). A state without a
  // stamp shows none, as a new cell has it.
  if (row.stamp.isEmpty())
    imageState_->setImage(QPixmap());
  else
    imageState_->setImageNamed(row.stamp);
}

void ChooseZhifumaTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  // The card is inset 12 on each side. For a 375-wide content view, w is 351: the card spans x 12
  // to 363, and the amount and cash-back end at x 335, 16 inside the card's right edge.
  const int w = contentView()->width() - 24;
  // The card is 138 tall, leaving 6 above and 6 below within the 150-high row.
  card_->setGeometry(12, 6, w, kHeight - 12);
  nameProvider_->setGeometry(0, 14, 96, 24);
  money_->setGeometry(w - 150, 10, 134, 32);
  payNumber_->setGeometry(16, 48, w - 100, 24);
  orderNumber_->setGeometry(16, 76, w - 100, 18);
  jiaoyanma_->setGeometry(16, 98, w - 100, 18);
  time_->setGeometry(16, 116, 180, 16);
  labButie_->setGeometry(w - 150, 114, 134, 18);
  // The 64-square stamp sits right of the text block, whose labels are w - 100 wide, and at the
  // height of the code's number.
  imageState_->setGeometry(w - 84, 44, 64, 64);
}
