/*
 * Builds a bank-card row from a white slider and a delete button pinned to the row's right edge.
 * The slider holds a painted card logo, the card caption and a painted check mark, and it covers
 * the delete button. setCellediting moves the slider left by kSlide to uncover the button, and
 * keeps that offset in leftLayout_. layoutSubviews places the slider at leftLayout_, so a relayout
 * keeps an open row open. A press on the delete button reaches the list's confirmation through the
 * weak list pointer.
 */
#include "money/BankCardTableViewCell.h"

#include <QLabel>
#include <QPainter>

#include "money/BankCardListViewController.h"
#include "platform/Animator.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ViewProperties.h"
#include "shell/PaintedView.h"

namespace {

// A coral rounded body, inset 2 at the sides and 6 at top and bottom, crossed by a darker 4-point
// stripe 12 points below the top.
void paintCardLogo(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(platform::style::accentCoral());
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(r).adjusted(2, 6, -2, -6), 4, 4);
  p.fillRect(QRectF(r.left() + 2, r.top() + 12, r.width() - 4, 4), QColor(200, 90, 80));
}

// A three-point tick around the centre of the given rectangle, drawn with round caps in coral.
void paintSelectionMark(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(platform::style::accentCoral(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF c = QRectF(r).center();
  p.drawPolyline(QPolygonF{c + QPointF(-6, 0), c + QPointF(-2, 4), c + QPointF(6, -5)});
}

}  // namespace

BankCardTableViewCell::BankCardTableViewCell() : platform::TableViewCell(QString::fromUtf8(kIdentifier)) {
  setSelectionStyle(SelectionStyle::None);
  deleteBtn_ = new platform::Button(contentView());
  deleteBtn_->setTitle(QStringLiteral("删除"));
  deleteBtn_->setTitleColor(Qt::white);
  deleteBtn_->setTitleFont(platform::style::font(14));
  deleteBtn_->setBackgroundColor(platform::style::destructive());
  deleteBtn_->addTarget([this] { deleBtnClick(); });
  // The slider is made after the delete button, so as the later sibling it sits above the button
  // and hides it until it slides aside.
  slider_ = new QWidget(contentView());
  slider_->setAutoFillBackground(true);
  QPalette pal = slider_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  slider_->setPalette(pal);
  auto* logo = new PaintedView(paintCardLogo, slider_);
  logo->setGeometry(15, 14, 32, 32);
  QLabel* name = styledLabel(QStringLiteral("储蓄卡  尾号 **** 0000"), platform::style::font(15),
                             platform::style::textPrimary(), slider_);
  name->setObjectName(QStringLiteral("cardName"));
  seleIV_ = new PaintedView(paintSelectionMark, slider_);
  // A 375-wide starting frame gives the parts a placement before the cell gets its real width.
  resize(375, kHeight);
  layoutSubviews();
}

void BankCardTableViewCell::setList(BankCardListViewController* list) { list_ = list; }

// Editing sets leftLayout_ to -65 and rightLayout_ to 65. With a 375-wide content view the slider
// then spans -65 to 310, uncovering the button at 310 to 375.
void BankCardTableViewCell::setCellediting(bool editing, bool animated) {
  const auto slide = [this, editing] {
    leftLayout_ = editing ? -kSlide : 0;
    rightLayout_ = editing ? kSlide : 0;
    platform::setFrame(slider_, QRect(leftLayout_, 0, contentView()->width(), kHeight));
  };
  if (animated)
    platform::Animator::animate(BankCardListViewController::kSlideSeconds, slide);
  else
    slide();
}

void BankCardTableViewCell::deleBtnClick() {
  // qobject_cast yields null when the list is gone or is not a bank-card list, and then the tap
  // does nothing.
  if (auto* list = qobject_cast<BankCardListViewController*>(list_.data())) list->deleDataWithDic(nullptr);
}

void BankCardTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  // Until the constructor has made the parts, slider_ is null and there is nothing to place.
  if (!slider_) return;
  const int w = contentView()->width();
  slider_->setGeometry(leftLayout_, 0, w, kHeight);
  // The caption is found by its object name and fills the space between logo and mark. At width
  // 375 it starts at x 58 and is 255 wide.
  slider_->findChild<QLabel*>(QStringLiteral("cardName"))->setGeometry(58, 0, w - 120, kHeight);
  seleIV_->setGeometry(w - 44, 18, 24, 24);
  // The button always sits under the slider's last 65 points, whatever the slide offset.
  deleteBtn_->setGeometry(w - kSlide, 0, kSlide, kHeight);
}
