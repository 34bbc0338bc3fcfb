/*
 * Builds one row of the choice list: a grey 15-point title on the left, and a 22-point check
 * picture near the right edge that starts hidden until the controller shows it.
 */
#include "shipping/ListDemoTableViewCell.h"

#include "platform/AppStyle.h"
#include "platform/ImageView.h"
#include "shell/ListArtwork.h"
#include "shell/PaintedView.h"

#include <QLabel>

ListDemoTableViewCell::ListDemoTableViewCell() : platform::TableViewCell(QString::fromLatin1(kIdentifier)) {
  loadListArtwork();
  labTitle_ = styledLabel(QString(), platform::style::font(15), QColor(60, 60, 60), contentView());
  imageIcon_ = new platform::ImageView(QStringLiteral("list_check"), contentView());
  imageIcon_->hide();
  layoutSubviews();
}

void ListDemoTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  // Until the constructor has made the label, there is nothing to place.
  if (!labTitle_) return;
  const int w = contentView()->width();
  labTitle_->setGeometry(20, 0, w - 70, contentView()->height());
  imageIcon_->setGeometry(w - 42, (contentView()->height() - 22) / 2, 22, 22);
}
