/*
 * Builds and lays out the shipment row declared in the header: a white rounded card on a grey cell
 * background, a round left badge or a painted box mark, an unread dot and four text labels.
 * loadList parses the JSON into a ShipmentRow, fills the labels from it and restyles the company
 * label with the row's colour. loadMessageDataWithDic swaps the badge for the box mark, shows the
 * dot for unread rows, then hands over to loadList. Every child is placed by hand in
 * layoutSubviews from the content view's size.
 */
#include "shipping/TrackTableViewCell.h"

#include "platform/AppStyle.h"
#include "shell/PaintedView.h"
#include "shipping/ShipmentRecord.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int kInset = 6;  // the grey gap between rows
// x where the text column starts; the labels begin 8 px past it, clear of the left mark, which
// spans x 18 to 52.
constexpr int kLeft = 56;

// Fills the whole rect it is given with a red disc; redIV_ is 8×8, so the dot is 8 px across.
void paintDot(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 70, 60));
  p.drawEllipse(QRectF(r));
}

void paintBox(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  // Inset 4 px left and right and 6 px top and bottom, so the 34×34 view holds a 26×22 box; the
  // line across it sits a third of the way down, about 7.3 px below its top.
  const QRectF b = QRectF(r).adjusted(4, 6, -4, -6);
  p.setPen(QPen(platform::style::brandBlue(), 1.6));
  p.setBrush(QColor(232, 241, 253));
  p.drawRoundedRect(b, 3, 3);
  p.drawLine(QPointF(b.left(), b.top() + b.height() / 3), QPointF(b.right(), b.top() + b.height() / 3));
}

}  // namespace

TrackTableViewCell::TrackTableViewCell(const QString& reuseIdentifier) : platform::TableViewCell(reuseIdentifier) {
  using platform::style::font;
  // No selection highlight and no separator; the grey cell background that shows between cards
  // parts the rows instead.
  setSelectionStyle(SelectionStyle::None);
  setSeparatorHidden(true);
  setBackgroundColor(QColor(244, 244, 244));
  QWidget* c = contentView();
  // The card is not kept in a member; layoutSubviews finds it again by the object name set below.
  auto* card = new PaintedView(
      [](QPainter& p, const QRect& r) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(r), 8, 8);
      },
      c);
  card->setObjectName(QStringLiteral("card"));
  leftBtnLabel_ = styledLabel(QStringLiteral("寄"), font(15, QFont::DemiBold), Qt::white, c, Qt::AlignCenter);
  leftBtnLabel_->setAttribute(Qt::WA_StyledBackground, true);
  leftBtnLabel_->setStyleSheet(QStringLiteral("background: #2D8CF0; border-radius: 15px; color: white;"));
  leftBtnIV_ = new PaintedView(paintBox, c);
  // The box mark and the dot both start hidden, so a freshly built cell has the plain shipment
  // look and only loadMessageDataWithDic shows them.
  leftBtnIV_->hide();
  redIV_ = new PaintedView(paintDot, c);
  redIV_->hide();
  label1_ = styledLabel(QString(), font(14, QFont::Medium), QColor(51, 51, 51), c);
  label2_ = styledLabel(QString(), font(14), QColor(85, 85, 85), c);
  label3_ = styledLabel(QString(), font(12), QColor(150, 150, 150), c);
  label4_ = styledLabel(QString(), font(12), Qt::white, c, Qt::AlignCenter);
  label4_->setAttribute(Qt::WA_StyledBackground, true);
  // A starting size of 320 × kHeight lets layoutSubviews place the children before the table gives
  // the cell its real width.
  resize(320, kHeight);
  layoutSubviews();
}

void TrackTableViewCell::loadList(const Json& record) {
  const ShipmentRow row = ShipmentRow::fromJson(record);
  label1_->setText(row.sender);
  label2_->setText(row.receiver);
  label3_->setText(row.number);
  label4_->setText(row.providerName);
  // QColor::name gives only #RRGGBB, so a colour with alpha 0 would come out opaque; that case is
  // written as "transparent" instead.
  const QColor colour = row.providerColour;
  label4_->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px; color: white;")
                             .arg(colour.alpha() == 0 ? QStringLiteral("transparent") : colour.name()));
  // Lays out again because the company label's width depends on its new text.
  layoutSubviews();
}

void TrackTableViewCell::loadMessageDataWithDic(const Json& row) {
  // All three marks are set explicitly because cells are reused; a cell that last showed an unread
  // message must lose its dot here.
  leftBtnLabel_->hide();
  leftBtnIV_->show();
  redIV_->hide();
  if (ShipmentRow::fromJson(row).unread) redIV_->show();
  loadList(row);
}

void TrackTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  // label1_ is still null until the constructor has built the children, and layout can run before
  // that.
  if (!label1_) return;
  const int w = contentView()->width(), h = contentView()->height();
  contentView()->findChild<QWidget*>(QStringLiteral("card"))->setGeometry(10, kInset, w - 20, h - kInset);
  // Centres the 30 px badge in the card below the inset; with h 70 its y is 6 + (70 − 6 − 30) / 2
  // = 23.
  leftBtnLabel_->setGeometry(20, kInset + (h - kInset - 30) / 2, 30, 30);
  leftBtnIV_->setGeometry(18, kInset + (h - kInset - 34) / 2, 34, 34);
  redIV_->setGeometry(46, kInset + 8, 8, 8);
  // Company width is the text width plus 14 px of padding, clamped to 56..110; a 30 px text gives
  // 56 and a 120 px text gives 110.
  const int companyWidth = std::min(std::max(label4_->sizeHint().width() + 14, 56), 110);
  label4_->setGeometry(w - 20 - companyWidth, kInset + 10, companyWidth, 20);
  // The top line ends 36 px plus the company width before the right edge, so it never runs under
  // the company label; the two lines below use the full width.
  label1_->setGeometry(kLeft + 8, kInset + 6, w - kLeft - 36 - companyWidth, 20);
  label2_->setGeometry(kLeft + 8, kInset + 26, w - kLeft - 36, 20);
  label3_->setGeometry(kLeft + 8, kInset + 45, w - kLeft - 36, 16);
}
