/*
 * A reusable cell whose constructor builds a grey row with the time above a white card holding the
 * title, the wrapping text and the unread dot, and whose layoutSubviews places them from the
 * content view's size; the controller sets the texts and the dot's visibility through the
 * accessors.
 */
#include "community/PaymentOfMessageTableViewCell.h"

#include "community/MessageLook.h"
#include "platform/AppStyle.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>

PaymentOfMessageTableViewCell::PaymentOfMessageTableViewCell()
    : platform::TableViewCell(QString::fromLatin1(kIdentifier)) {
  using platform::style::font;
  setSelectionStyle(SelectionStyle::None);
  setSeparatorHidden(true);
  setBackgroundColor(screenGrey());
  QWidget* c = contentView();
  auto* card = cardView(c, 8);
  card->setObjectName(QStringLiteral("card"));
  labTime_ = styledLabel(QString(), font(12), QColor(160, 160, 160), c, Qt::AlignCenter);
  labTitle_ = styledLabel(QString(), font(15, QFont::Medium), QColor(51, 51, 51), card);
  labContent_ = styledLabel(QString(), font(13), QColor(110, 110, 110), card, Qt::AlignLeft | Qt::AlignTop);
  labContent_->setWordWrap(true);
  labTip_ = messagelook::unreadDot(card);
  resize(320, kHeight);
  layoutSubviews();
}

void PaymentOfMessageTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  if (!labTitle_) return;
  const int w = contentView()->width(), h = contentView()->height();
  labTime_->setGeometry(0, 4, w, 20);
  // The card is found by the object name set in the constructor, so changing either name breaks
  // this lookup.
  QWidget* card = contentView()->findChild<QWidget*>(QStringLiteral("card"));
  // With a content view of 320 by 110, the card is 300 by 80 at (10, 26) below the 20-high time
  // line, the dot sits at x 280 and the text gets 272 by 36.
  card->setGeometry(10, 26, w - 20, h - 30);
  const int cw = card->width();
  labTitle_->setGeometry(14, 10, cw - 40, 22);
  labTip_->setGeometry(cw - 20, 16, 8, 8);
  labContent_->setGeometry(14, 36, cw - 28, card->height() - 44);
}
