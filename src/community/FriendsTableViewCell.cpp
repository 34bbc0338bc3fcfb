/*
 * Builds and fills one row of the partners list. The constructor creates the round avatar, the
 * name and count labels, and the membership label and badge. It then sizes the cell to 375 by
 * kHeight and lays the views out once, so a fresh cell is already arranged. loadDataWithDic sets
 * the text, the picture, the colour and the badge from a PartnerRow on every call. A reused cell
 * therefore keeps nothing from the row it showed before. layoutSubviews places everything relative
 * to the content view's current size.
 */
#include "community/FriendsTableViewCell.h"

#include "community/CommunityArtwork.h"
#include "community/PartnerRecords.h"
#include "platform/AppStyle.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"

#include <QLabel>

namespace {

// The avatar's side. Half of it becomes the corner radius, 28, which turns the square picture into
// a circle.
constexpr int kFace = 56;
// Colour of the membership label for a paying partner. The constructor also starts the label with
// it.
const QColor kMemberColour(245, 166, 35);
const QColor kNotMemberColour(193, 193, 193);

}  // namespace

FriendsTableViewCell::FriendsTableViewCell(const QString& reuseIdentifier) : platform::TableViewCell(reuseIdentifier) {
  using platform::style::font;
  loadCommunityArtwork();
  setSelectionStyle(SelectionStyle::None);
  QWidget* c = contentView();
  faceImageView_ = new platform::ImageView(QString::fromLatin1(kPlaceholder), c);
  faceImageView_->setContentMode(platform::ImageView::ContentMode::AspectFill);
  faceImageView_->setCornerRadius(kFace / 2.0);
  nickNameLabel_ = styledLabel(QString(), font(16, QFont::Medium), platform::style::textPrimary(), c);
  numberLabel_ = styledLabel(QString(), font(13), platform::style::textSecondary(), c);
  huiyuanLabel_ = styledLabel(QStringLiteral("VL会员"), font(12), kMemberColour, c, Qt::AlignRight | Qt::AlignVCenter);
  huiyuanIV_ = new platform::ImageView(QString::fromLatin1(kMemberBadge), c);
  huiyuanIV_->setContentMode(platform::ImageView::ContentMode::AspectFit);
  resize(375, kHeight);
  layoutSubviews();
}

void FriendsTableViewCell::loadDataWithDic(const Json& record) {
  const community::PartnerRow row = community::PartnerRow::fromJson(record);
  platform::setImageWithURL(faceImageView_, row.faceUrl, QString::fromLatin1(kPlaceholder));
  nickNameLabel_->setText(row.name);
  numberLabel_->setText(QStringLiteral("%1个小伙伴").arg(row.partners));
  notMember_ = row.notMember;
  // Each branch sets the colour, the text and the badge. A reused cell that last showed a
  // non-member therefore returns fully to the member look.
  huiyuanLabel_->setStyleSheet(QStringLiteral("color: %1;").arg((notMember_ ? kNotMemberColour : kMemberColour).name()));
  huiyuanLabel_->setText(notMember_ ? QStringLiteral("未开通会员") : QStringLiteral("VL会员"));
  huiyuanIV_->setImageNamed(QString::fromLatin1(notMember_ ? kNotMemberBadge : kMemberBadge));
}

void FriendsTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  // Layout can run before the constructor has created the views; until then there is nothing to
  // place.
  if (!faceImageView_) return;
  const int w = contentView()->width(), h = contentView()->height();
  faceImageView_->setGeometry(15, (h - kFace) / 2, kFace, kFace);
  // Width w - kFace - 150 keeps the name clear of the badge column on the right. At w = 375 the
  // name runs 169 px, starting at x 83.
  nickNameLabel_->setGeometry(15 + kFace + 12, h / 2 - 24, w - kFace - 150, 22);
  numberLabel_->setGeometry(15 + kFace + 12, h / 2 + 4, w - kFace - 150, 20);
  // The badge sits above the membership label. With h = 85, h/2 is 42, so the badge spans y 22–38
  // and the label spans y 44–62.
  huiyuanIV_->setGeometry(w - 15 - 40, h / 2 - 20, 40, 16);
  huiyuanLabel_->setGeometry(w - 15 - 90, h / 2 + 2, 90, 18);
}
