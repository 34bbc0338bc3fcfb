/*
 * Builds the history row's labels on the content view, then places them against the content width
 * on every layout pass. Time and both city labels are anchored to the right edge, while name and
 * number grow with the width.
 */
#include "shipping/SearchTableViewCell.h"

#include "platform/AppStyle.h"
#include "shell/PaintedView.h"

#include <QLabel>

// The base cell is given kIdentifier as its identifier.
SearchTableViewCell::SearchTableViewCell() : platform::TableViewCell(QString::fromUtf8(kIdentifier)) {
  using platform::style::font;
  QWidget* c = contentView();
  labName_ = styledLabel(QString(), font(15, QFont::Medium), QColor(51, 51, 51), c);
  labNumber_ = styledLabel(QString(), font(13), QColor(128, 128, 128), c);
  labTime_ = styledLabel(QString(), font(12), QColor(172, 172, 172), c, Qt::AlignRight | Qt::AlignVCenter);
  // The interface file's city labels: the screen never fills them, so they
  // stay empty.
  labCityStart_ = styledLabel(QString(), font(12), QColor(128, 128, 128), c);
  labCityEnd_ = styledLabel(QString(), font(12), QColor(128, 128, 128), c, Qt::AlignRight | Qt::AlignVCenter);
  // A provisional 320 width and one layout pass give the labels geometry before the table sizes
  // the cell.
  resize(320, kHeight);
  layoutSubviews();
}

void SearchTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  // Skips placement if a layout pass comes before the constructor has made the labels.
  if (!labName_) return;
  const int w = contentView()->width();
  labName_->setGeometry(16, 12, w - 16 - 150, 22);
  // Anchored to w. For w = 375 the time starts at 215 and the city labels at 239 and 303.
  labTime_->setGeometry(w - 160, 12, 144, 22);
  labNumber_->setGeometry(16, 38, w - 32 - 120, 20);
  labCityStart_->setGeometry(w - 136, 38, 56, 20);
  labCityEnd_->setGeometry(w - 72, 38, 56, 20);
}
