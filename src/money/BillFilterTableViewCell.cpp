/*
 * Draws one filter row: a caption and a coral check mark that shows only on the chosen kind.
 * loadDataWithString sets both parts, so a reused cell drops the mark of the row it showed before.
 */
#include "money/BillFilterTableViewCell.h"

#include <QLabel>
#include <QPainter>

#include "platform/AppStyle.h"
#include "shell/PaintedView.h"

namespace {
void paintCheckMark(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(platform::style::accentCoral(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF c = QRectF(r).center();
  p.drawPolyline(QPolygonF{c + QPointF(-6, 0), c + QPointF(-2, 4), c + QPointF(6, -5)});
}
}  // namespace

BillFilterTableViewCell::BillFilterTableViewCell() : platform::TableViewCell(QString::fromUtf8(kIdentifier)) {
  setSelectionStyle(SelectionStyle::None);
  label_ = styledLabel(QString(), platform::style::font(15), QColor(51, 51, 51), contentView());
  rightIV_ = new PaintedView(paintCheckMark, contentView());
  // 250 by 44 matches the panel width and row height, so the parts have a place before the table
  // sizes the cell.
  resize(250, 44);
  layoutSubviews();
}

void BillFilterTableViewCell::loadDataWithString(const QString& caption, bool selected) {
  label_->setText(caption);
  rightIV_->setVisible(selected);
}

void BillFilterTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  // Until the constructor has made the label, there is nothing to place.
  if (!label_) return;
  const int w = contentView()->width();
  label_->setGeometry(20, 0, w - 70, contentView()->height());
  // A 24-point mark, 20 points in from the right and centred vertically; at height 44 it sits at y
  // 10.
  rightIV_->setGeometry(w - 44, (contentView()->height() - 24) / 2, 24, 24);
}
