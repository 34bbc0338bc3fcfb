/*
 * Draws one address-book row as a white rounded card on grey. The constructor builds four labels,
 * the default mark and the delete button. loadDataWithDic fills them from an AddressRecord and the
 * tab number. layoutSubviews positions them inside the card that paintEvent draws. Delete asks
 * first, then hands the row's id and tab to the list's deleteAddress.
 */
#include "shipping/AddressMangerTableViewCell.h"

#include "platform/AlertView.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "service/NetWork.h"
#include "shell/ListArtwork.h"
#include "shell/PaintedView.h"
#include "shipping/AddressMangerViewController.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int kCardInset = 10;  // the grey gap between rows
constexpr int kActionsHeight = 36;  // the delete button's strip at the bottom of the card
}

// The identifier lets the list's dequeueReusableCell hand this cell back for reuse.
AddressMangerTableViewCell::AddressMangerTableViewCell() : platform::TableViewCell(QString::fromLatin1(kIdentifier)) {
  loadListArtwork();
  using platform::style::font;
  setSelectionStyle(SelectionStyle::None);
  setSeparatorHidden(true);
  setBackgroundColor(QColor(241, 241, 241));
  label1_ = styledLabel(QString(), font(16, QFont::Medium), QColor(51, 51, 51), contentView());
  label2_ = styledLabel(QString(), font(15), QColor(51, 51, 51), contentView());
  label3_ = styledLabel(QString(), font(13), QColor(128, 128, 128), contentView());
  label4_ = styledLabel(QString(), font(13), QColor(128, 128, 128), contentView());
  isDefaultIV_ = new platform::ImageView(QStringLiteral("address_default"), contentView());
  isDefaultIV_->hide();
  delBtn_ = new platform::Button(contentView());
  delBtn_->setImage(QStringLiteral("address_delete"));
  delBtn_->setTitle(QStringLiteral("删除"));
  delBtn_->setTitleFont(font(13));
  delBtn_->setTitleColor(QColor(138, 138, 138));
  delBtn_->addTarget([this] { delBtnClick(); });
  // A starting size, so the first layout has a width before the table sizes the cell.
  resize(320, kHeight);
  layoutSubviews();
}

void AddressMangerTableViewCell::loadDataWithDic(const AddressRecord& record, int type) {
  dataDic_ = record;
  type_ = type;
  label1_->setText(QString::fromStdString(record.name()));
  label2_->setText(QString::fromStdString(record.mobileNo()));
  label3_->setText(QString::fromStdString(record.regionText()));
  label4_->setText(QString::fromStdString(record.detail()));
  isDefaultIV_->setVisible(record.isDefault());
  layoutSubviews();
}

void AddressMangerTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  // The labels are null until the constructor creates them, so any earlier layout pass stops here.
  if (!label1_) return;
  const int w = contentView()->width();
  const int left = kCardInset + 15;
  // The name is capped at 150 px so that the default mark, placed 8 px after it, stays on the row.
  const int nameWidth = std::min(label1_->sizeHint().width(), 150);
  label1_->setGeometry(left, kCardInset + 12, nameWidth, 24);
  isDefaultIV_->setGeometry(left + nameWidth + 8, kCardInset + 15, 36, 18);
  // The phone number sits right-aligned in a 130 px box that ends 25 px from the right edge.
  label2_->setGeometry(w - kCardInset - 15 - 130, kCardInset + 12, 130, 24);
  label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label3_->setGeometry(left, kCardInset + 40, w - 2 * left, 19);
  label4_->setGeometry(left, kCardInset + 59, w - 2 * left, 19);
  // The button sits in the bottom strip at y 130 - 36 + 4 = 94.
  delBtn_->setGeometry(w - kCardInset - 15 - 64, kHeight - kActionsHeight + 4, 64, 28);
}

void AddressMangerTableViewCell::paintEvent(QPaintEvent* event) {
  platform::TableViewCell::paintEvent(event);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The card is inset 10 px at the top and sides but not at the bottom, so the grey gap between
  // rows is the inset above each card.
  const QRectF card(kCardInset, kCardInset, width() - 2 * kCardInset, height() - kCardInset);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, 8, 8);
  // This line marks the top of the delete strip, 36 px above the bottom.
  p.fillRect(QRectF(card.left() + 15, height() - kActionsHeight, card.width() - 30, 1), platform::style::separator());
}

void AddressMangerTableViewCell::delBtnClick() {
  auto* alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("是否删除"), nullptr, QStringLiteral("取消"),
                                        {QStringLiteral("确定")});
  // What is deleted is the row as it was when the button was tapped.
  QPointer<AddressMangerViewController> book = list_;
  // The cell can be reused and refilled before the alert is answered, so the id and tab are copied
  // now.
  const std::string addressId = dataDic_.id();
  const int roleType = type_;
  alert->setOnButton([book, addressId, roleType](int index) {
    // Only index 1 ("确定") deletes. Nothing happens if the list is gone.
    if (index != 1 || !book) return;
    book->deleteAddress(addressId, roleType);
  });
  alert->show();
}
