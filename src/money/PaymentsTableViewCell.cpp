/*
 * Builds a fixed-height list row with four captions and an optional avatar, and places them by
 * hand. The constructor creates the labels and hides the avatar. loadDataWithDic fills the labels
 * from a bill record and colours the amount by its direction. setShowsFace and layoutSubviews move
 * the left-hand captions aside when the avatar is shown.
 */
#include "money/PaymentsTableViewCell.h"

#include <QLabel>

#include "money/BillRecords.h"
#include "platform/AppStyle.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"

PaymentsTableViewCell::PaymentsTableViewCell() : platform::TableViewCell(QString::fromUtf8(kIdentifier)) {
  using platform::style::font;
  QWidget* c = contentView();
  setSelectionStyle(SelectionStyle::None);
  faceIV_ = new platform::ImageView(QStringLiteral("icon_sy_grzx_mrtx"), c);
  faceIV_->hide();  // only the income and expense records show a face
  label1_ = styledLabel(QString(), font(15), QColor(51, 51, 51), c);
  label2_ = styledLabel(QString(), font(17, QFont::DemiBold), outColor(), c, Qt::AlignRight | Qt::AlignVCenter);
  label3_ = styledLabel(QString(), font(12), QColor(160, 160, 160), c);
  label4_ = styledLabel(QString(), font(12), QColor(160, 160, 160), c, Qt::AlignRight | Qt::AlignVCenter);
  resize(375, kHeight);
  layoutSubviews();
}

void PaymentsTableViewCell::loadDataWithDic(const Json& record) {
  // A record that is not an object becomes an empty object, so BillRow::fromJson and dataDic()
  // always get an object.
  dataDic_ = record.is_object() ? record : Json::object();
  const BillRow row = BillRow::fromJson(dataDic_);
  label1_->setText(row.name);
  label2_->setText(row.amount);
  QPalette pal = label2_->palette();
  // The colour is set on every load, so it follows the current record and not whatever the cell
  // showed before.
  pal.setColor(QPalette::WindowText, row.moneyIn ? inColor() : outColor());
  label2_->setPalette(pal);
  label3_->setText(row.date);
  label4_->setText(row.state);
}

void PaymentsTableViewCell::setShowsFace(bool shows) {
  faceIV_->setVisible(shows);
  layoutSubviews();
}

void PaymentsTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  // This guards layout calls that come before the constructor has created the labels; until then
  // there is nothing to place.
  if (!label1_) return;
  const int w = contentView()->width();
  // Worked example for w = 375: with the avatar, left = 64 and the left captions are 375 - 64 -
  // 140 = 171 wide; without it, left = 16 and they are 219 wide. The right column always starts at
  // w - 150 = 225 and is 134 wide, so it ends 16 px from the edge.
  const int left = faceIV_->isHidden() ? 16 : 64;
  faceIV_->setGeometry(16, 15, 40, 40);
  label1_->setGeometry(left, 13, w - left - 140, 22);
  label2_->setGeometry(w - 150, 13, 134, 22);
  label3_->setGeometry(left, 40, w - left - 140, 18);
  label4_->setGeometry(w - 150, 40, 134, 18);
}
