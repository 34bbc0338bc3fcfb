/*
 * Builds the system message cell once: unread dot, title, wrapped body, date and separator on the
 * content view. Each record fills the cell through MessageRow::systemMessage. layoutSubviews then
 * places the views at fixed offsets, with the date and separator pinned to the bottom.
 */
#include "community/SysMessageTableViewCell.h"

#include "community/MessageLook.h"
#include "community/MessageRecords.h"
#include "platform/AppStyle.h"
#include "shell/PaintedView.h"

#include <QLabel>

SysMessageTableViewCell::SysMessageTableViewCell() : platform::TableViewCell(QString::fromLatin1(kIdentifier)) {
  using platform::style::font;
  setSelectionStyle(SelectionStyle::None);
  setSeparatorHidden(true);
  setBackgroundColor(Qt::white);
  QWidget* c = contentView();
  redView_ = messagelook::unreadDot(c);
  label1_ = styledLabel(QString(), font(15, QFont::Medium), QColor(51, 51, 51), c);
  label2_ = styledLabel(QString(), font(13), QColor(110, 110, 110), c, Qt::AlignLeft | Qt::AlignTop);
  label2_->setWordWrap(true);
  label3_ = styledLabel(QString(), font(12), QColor(160, 160, 160), c);
  lineView_ = messagelook::separator(c);
  // Gives the cell a starting size, so the first layout has a width and height before the table
  // sizes the cell.
  resize(320, kHeight);
  layoutSubviews();
}

void SysMessageTableViewCell::loadDataWithDic(const Json& record) {
  const community::MessageRow row = community::MessageRow::systemMessage(record);
  label1_->setText(row.title);
  label2_->setText(row.body);
  label3_->setText(row.date);
  redView_->setVisible(row.unread);
  layoutSubviews();
}

void SysMessageTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  // Guards against layout before the constructor has made the labels, while label1_ is still null.
  if (!label1_) return;
  const int w = contentView()->width(), h = contentView()->height();
  redView_->setGeometry(12, 19, 8, 8);
  label1_->setGeometry(26, 12, w - 40, 22);
  label2_->setGeometry(26, 38, w - 40, 36);
  // Bottom-anchored: a content view 100 high puts the date at y 76 and the separator at y 99,
  // inset 12 on each side.
  label3_->setGeometry(26, h - 24, w - 40, 16);
  lineView_->setGeometry(12, h - 1, w - 24, 1);
}
